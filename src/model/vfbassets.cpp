#include <cstdint>
#include <string>

#include "model/filename.h"
#include "model/vfbdata.h"
#include "platform/files.h"

namespace kino::model {

bool CVFBData::SetBackgroundImage(const std::string& path) {
    if (!platform::FileExists(path)) return false;
    engine::CImageLibrary& images = m_manager.GetImageLibrary();
    const int32_t previous = m_bgImage.m_charId;
    int32_t id = images.FindIdByFile(path);
    if (id == -1) {
        // A picture takes two ids: the bitmap one below, the shape one that names it.
        m_manager.AllocateCharacterId();
        const int32_t shapeId = m_manager.AllocateCharacterId();
        // A picture that cannot be read leaves the background as it was, instead of
        // naming an id that no picture has.
        if (images.AddImage(path, shapeId) == -1) return false;
        id = shapeId;
    }
    if (previous != -1 && previous != id) {
        m_bgImage.m_charId = -1;
        ReleaseAssetId(previous);
    }
    m_bgImage.m_charId = id;
    m_bgImageName = FileNamePart(path);
    m_bgKind = 1;
    return true;
}

bool CVFBData::SetBackgroundGraphic(const std::string& path, const MessageSink& report) {
    if (!platform::FileExists(path)) return false;
    // The definitions imported before stay with the project.
    m_bgGraphic.m_charId = -1;
    m_bgGraphic.m_fileName.clear();
    int32_t width = 0;
    int32_t height = 0;
    m_bgGraphic.m_charId = ImportGraphic(path, m_bgGraphic.m_fileName, width, height, report);
    if (m_bgGraphic.m_charId != -1) {
        m_bgGraphic.m_width = width;
        m_bgGraphic.m_height = height;
    }
    return true;
}

bool CVFBData::SetBackgroundSound(const std::string& path) {
    if (!platform::FileExists(path)) return false;
    // The previous sound stays in the library: a scene may play it too.
    m_bgAudio.m_charId = -1;
    const int32_t id = m_manager.AllocateCharacterId();
    m_bgAudio.m_charId = m_manager.GetAudioLibrary().AddAudio(path, id, 0);
    m_bgAudio.m_fileName = FileNamePart(path);
    return true;
}

void CVFBData::SetBackgroundSoundLoop(int32_t loop) {
    m_loopBgAudio = loop;
    if (m_bgAudio.m_charId != -1) m_manager.GetAudioLibrary().SetLoop(m_bgAudio.m_charId, loop);
}

void CVFBData::ClearBackgroundSound() {
    m_legacyName1.clear();
    m_legacyText1.clear();
    m_legacyId1 = -1;
    const int32_t previous = m_bgAudio.m_charId;
    m_bgAudio.m_charId = -1;
    m_bgAudio.m_fileName.clear();
    if (previous != -1) ReleaseAssetId(previous);
}

bool CVFBData::IsAssetIdInUse(int32_t id) const {
    const int32_t low = id & 0xFFFF;
    if (low == m_bgAudio.m_charId || low == m_bgImage.m_charId) return true;
    for (const auto& scene : m_scenes) {
        if (!scene) continue;
        for (const auto& object : scene->m_objects)
            if (object && object->m_charId == low) return true;
    }
    return false;
}

bool CVFBData::ReleaseAssetId(int32_t id) {
    if (IsAssetIdInUse(id)) return false;
    const int32_t low = id & 0xFFFF;
    m_manager.GetAudioLibrary().RemoveAudio(low);
    m_manager.GetImageLibrary().RemoveImage(low);
    m_manager.GetTextLibrary().RemoveText(id);
    return true;
}

}  // namespace kino::model
