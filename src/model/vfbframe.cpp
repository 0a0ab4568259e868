#include "model/vfbframe.h"

#include <iterator>

namespace kino::model {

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

}  // namespace kino::model
