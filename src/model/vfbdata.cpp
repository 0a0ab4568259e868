/*
 * Holds the project's scene list and its archive record. The scene accessors check indexes and
 * return where a scene went. Serialize writes every field in one fixed order. Deserialize reads
 * that order back, but reads each later group of fields only when the stored schema is high
 * enough, leaving the member as it was otherwise. A record below kFirstModernSchema is passed to
 * UpgradeOldProject before its last fields are read.
 */
#include "model/vfbdata.h"

#include <algorithm>

#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/filename.h"
#include "model/foreignform.h"
#include "model/form_flashmanager.h"
#include "model/projectupgrade.h"

namespace kino::model {

KINO_IMPLEMENT_SERIAL(CVFBData, "CVFBData", CVFBData::kSchema);

namespace {

constexpr uint32_t kDataMarker = 2;  // written after the scenes; ignored on reading

}  // namespace

CVFBFrame* CVFBData::GetScene(int index) const {
    if (index < 0 || index >= GetSceneCount()) return nullptr;
    return m_scenes[static_cast<size_t>(index)].get();
}

int CVFBData::AppendScene(std::unique_ptr<CVFBFrame> scene) {
    m_scenes.push_back(std::move(scene));
    // The new scene is last, so its index is the count less one: after three scenes it returns 3.
    return GetSceneCount() - 1;
}

int CVFBData::InsertScene(int index, std::unique_ptr<CVFBFrame> scene) {
    // With four scenes, index 9 clamps to 4, which appends, and -2 clamps to 0.
    const int at = std::clamp(index, 0, GetSceneCount());
    m_scenes.insert(m_scenes.begin() + at, std::move(scene));
    return at;
}

bool CVFBData::RemoveScene(int index) {
    if (index < 0 || index >= GetSceneCount()) return false;
    // The scene is destroyed with its unique_ptr, and each later scene moves down one index.
    m_scenes.erase(m_scenes.begin() + index);
    return true;
}

void CVFBData::Serialize(CArchiveWriter& ar) const {
    // No field carries a tag, so every write below must keep the exact order in which Deserialize
    // reads.
    ar.WriteList(m_scenes);
    ar.WriteDWord(kDataMarker);
    ar.WriteDWord(m_frameRate);
    ar.WriteInt(m_width);
    ar.WriteInt(m_height);
    ar.WriteString(m_reservedText1);
    ar.WriteInt(m_reservedInt1);
    ar.WriteDWord(m_bgColor);
    ar.WriteString(m_legacyName1);
    ar.WriteString(m_legacyText2);
    ar.WriteString(m_bgImageName);
    ar.WriteString(m_legacyText3);
    ar.WriteInt(m_bgKind);
    ar.WriteString(m_pubId);
    ar.WriteString(m_pubUrl);
    ar.WriteString(m_pubHtml);
    ar.WriteString(m_pubStatus);
    ar.WriteString(m_pubRecipients);
    ar.WriteString(m_savePath);
    ar.WriteString(m_description);
    ar.WriteString(m_reservedText3);
    ar.WriteInt(m_loopMovie);
    ar.WriteList(m_fontStyles);
    ar.WriteString(m_reservedText2);
    ar.WriteInt(m_legacyImageWidth);
    ar.WriteInt(m_legacyImageHeight);
    ar.WriteString(m_legacyText1);
    ar.WriteInt(m_loopBgAudio);
    ar.WriteInt(m_legacyId1);
    ar.WriteInt(m_legacyId2);
    // Written at this point because readers expect the libraries right after the two legacy ids,
    // from schema 10 onward.
    WriteFlashManagerForm(ar, m_manager);
    ar.WriteInt(m_legacyControlPanel);
    ar.WriteBytes(m_reservedBytes);
    ar.WriteInt(m_reservedInt2);
    ar.WriteInt(m_reservedInt3);
    ar.WriteString(m_movieUrl);
    ar.WriteString(m_redirectUrl);
    ar.WriteString(m_movieTarget);
    ar.WriteString(m_redirectTarget);
    ar.WriteInt(m_reservedInt4);
    ar.WriteInt(m_reservedInt5);
    ar.WriteInt(m_legacyControlPanelStyle);
    // Only records of schema 12 or later hold the fields from here on; the last groups came with
    // schemas 13, 14 and 15.
    WriteForeignList(ar, m_importedMovies);
    ar.WriteEmbedded(m_bgImage);
    ar.WriteEmbedded(m_bgGraphic);
    ar.WriteEmbedded(m_controlPanel);
    ar.WriteEmbedded(m_preloader);
    ar.WriteEmbedded(m_bgAudio);
    ar.WriteString(m_controlPanelName);
    ar.WriteString(m_preloaderName);
    ar.WriteInt(m_sceneCounter);
    ar.WriteString(m_bgGraphicName);
    ar.WriteInt(m_fixAspect);
    ar.WriteInt(m_resizeMode);
}

void CVFBData::Deserialize(CArchiveReader& ar, uint32_t schema) {
    m_scenes = ar.ReadList<CVFBFrame>();
    // The marker's value is not checked; reading it only keeps the stream position in step.
    ar.ReadDWord();  // marker
    m_frameRate = ar.ReadDWord();
    m_width = ar.ReadInt();
    m_height = ar.ReadInt();
    m_reservedText1 = ar.ReadString();
    m_reservedInt1 = ar.ReadInt();
    m_bgColor = ar.ReadDWord();
    m_legacyName1 = ar.ReadString();
    m_legacyText2 = ar.ReadString();
    m_bgImageName = ar.ReadString();
    m_legacyText3 = ar.ReadString();
    m_bgKind = ar.ReadInt();
    m_pubId = ar.ReadString();
    m_pubUrl = ar.ReadString();
    m_pubHtml = ar.ReadString();
    m_pubStatus = ar.ReadString();
    m_pubRecipients = ar.ReadString();
    m_savePath = ar.ReadString();
    if (schema > 1) m_description = ar.ReadString();
    // Old versions stored the picked files with their Windows folders.
    m_legacyName1 = FileNamePart(m_legacyName1);
    m_bgImageName = FileNamePart(m_bgImageName);
    // These versions kept this sound as WAV; it is lost when it cannot be encoded.
    if (schema < 3) m_legacyText2 = OldWavSoundToMp3(m_legacyText2);
    // Each block below came with a later schema, and a block that is absent leaves the member
    // unchanged: a schema 6 record leaves m_legacyImageWidth at -1 on a fresh project.
    if (schema > 3) {
        m_reservedText3 = ar.ReadString();
        m_loopMovie = ar.ReadInt();
    }
    if (schema > 4) m_fontStyles = ar.ReadList<CFontStyle>();
    if (schema > 5) m_reservedText2 = ar.ReadString();
    if (schema > 6) {
        m_legacyImageWidth = ar.ReadInt();
        m_legacyImageHeight = ar.ReadInt();
    }
    if (schema > 7) m_legacyText1 = ar.ReadString();
    if (schema > 8) m_loopBgAudio = ar.ReadInt();
    if (schema > 9) {
        m_legacyId1 = ar.ReadInt();
        m_legacyId2 = ar.ReadInt();
        ReadFlashManagerForm(ar, m_manager);
    }
    if (schema > 10) {
        m_legacyControlPanel = ar.ReadInt();
        // Exactly the array's 12 bytes are requested, then copied into the array.
        const std::vector<uint8_t> reserved = ar.ReadBytes(m_reservedBytes.size());
        std::copy(reserved.begin(), reserved.end(), m_reservedBytes.begin());
        m_reservedInt2 = ar.ReadInt();
        m_reservedInt3 = ar.ReadInt();
        m_movieUrl = ar.ReadString();
        m_redirectUrl = ar.ReadString();
        m_movieTarget = ar.ReadString();
        m_redirectTarget = ar.ReadString();
        m_reservedInt4 = ar.ReadInt();
        m_reservedInt5 = ar.ReadInt();
        m_legacyControlPanelStyle = ar.ReadInt();
    }
    // An older record lacks the imported movies and the embedded movie-wide objects, so such a
    // project goes through UpgradeOldProject instead, once its legacy fields have been read.
    if (schema >= kFirstModernSchema) {
        m_importedMovies = ReadForeignList<engine::CMovie>(ar);
        ar.ReadEmbedded(m_bgImage);
        ar.ReadEmbedded(m_bgGraphic);
        ar.ReadEmbedded(m_controlPanel);
        ar.ReadEmbedded(m_preloader);
        ar.ReadEmbedded(m_bgAudio);
        m_controlPanelName = ar.ReadString();
        m_preloaderName = ar.ReadString();
    } else {
        UpgradeOldProject(*this);
    }
    // Records before schema 13 store no counter, so the next label number is taken from the scene
    // count: five scenes give 5.
    m_sceneCounter = schema >= 13 ? ar.ReadInt() : GetSceneCount();
    if (schema >= 14) m_bgGraphicName = ar.ReadString();
    // Before schema 15, the aspect and resize options keep their values, 1 and 2 on a fresh
    // project.
    if (schema >= 15) {
        m_fixAspect = ar.ReadInt();
        m_resizeMode = ar.ReadInt();
    }
}

}  // namespace kino::model
