#include "model/vfbframe.h"

#include <iterator>

#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/filename.h"
#include "model/projectupgrade.h"
#include "swf/numeric.h"

namespace kino::model {

KINO_IMPLEMENT_SERIAL(CVFBFrame, "CVFBFrame", 4);

namespace {

// Written before the payload's fields; readers skip it whatever it holds.
constexpr uint32_t kFrameMarker = 4;

}  // namespace

int32_t CVFBFrame::GetFrameCount(uint32_t frameRate) const {
    return swf::TruncToInt32(static_cast<double>(frameRate) * m_duration);
}

CVFBObject* CVFBFrame::GetObject(int index) const {
    if (index < 0 || index >= GetObjectCount()) return nullptr;
    return m_objects[static_cast<size_t>(index)].get();
}

void CVFBFrame::InsertObjectAtFront(std::unique_ptr<CVFBObject> object) {
    m_objects.insert(m_objects.begin(), std::move(object));
}

std::unique_ptr<CVFBObject> CVFBFrame::RemoveObject(int index) {
    if (index < 0 || index >= GetObjectCount()) return nullptr;
    const auto it = m_objects.begin() + index;
    std::unique_ptr<CVFBObject> object = std::move(*it);
    m_objects.erase(it);
    return object;
}

void CVFBFrame::CopyTo(CVFBFrame& dest, CVFBData* owner, bool copyEffects,
                       bool continueFromEnd) const {
    dest.m_reservedInt = m_reservedInt;
    dest.m_legacySoundName = m_legacySoundName;
    dest.m_legacySoundBytes = m_legacySoundBytes;
    dest.m_legacyName2 = m_legacyName2;
    dest.m_reservedText = m_reservedText;
    dest.m_duration = m_duration;
    dest.m_legacySoundId = m_legacySoundId;

    // Copies are made before any goes in, so a scene copied onto itself stays sound.
    std::vector<std::unique_ptr<CVFBObject>> copies;
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        const CVFBObject* object = it->get();
        // An object that fades out has nothing left to show in the following scene.
        if (object == nullptr || (continueFromEnd && object->m_oldFade == 2)) continue;
        std::unique_ptr<CVFBObject> copy = object->CreateSameKind();
        object->CopyTo(*copy, owner, copyEffects, continueFromEnd);
        copies.push_back(std::move(copy));
    }
    // Last to first, each in front: the copies keep this scene's order.
    for (std::unique_ptr<CVFBObject>& copy : copies) dest.InsertObjectAtFront(std::move(copy));
}

void CVFBFrame::Serialize(CArchiveWriter& ar) const {
    ar.WriteDWord(kFrameMarker);
    ar.WriteString(m_legacySoundBytes);
    ar.WriteString(m_legacySoundName);
    ar.WriteString(m_legacyName2);
    ar.WriteString(m_reservedText);
    ar.WriteDouble(m_duration);
    ar.WriteInt(m_reservedInt);
    ar.WriteInt(m_legacySoundId);
    ar.WriteString(m_label);
    ar.WriteList(m_objects);
}

void CVFBFrame::Deserialize(CArchiveReader& ar, uint32_t schema) {
    ar.ReadDWord();  // marker
    m_legacySoundBytes = ar.ReadString();
    // Before schema 2 the scene sound was WAV; it is lost when it cannot be encoded.
    if (schema < 2) m_legacySoundBytes = OldWavSoundToMp3(m_legacySoundBytes);
    m_legacySoundName = ar.ReadString();
    m_legacyName2 = ar.ReadString();
    m_reservedText = ar.ReadString();
    m_duration = ar.ReadDouble();
    if (schema > 0) m_reservedInt = ar.ReadInt();
    // Old files kept full Windows paths.
    m_legacyName2 = FileNamePart(m_legacyName2);
    m_legacySoundName = FileNamePart(m_legacySoundName);
    if (schema > 2) m_legacySoundId = ar.ReadInt();
    if (schema > 3) m_label = ar.ReadString();
    m_objects = ar.ReadList<CVFBObject>();
}

}  // namespace kino::model
