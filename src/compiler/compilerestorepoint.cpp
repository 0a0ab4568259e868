/*
 * Snapshots what a compile run changes in a project, so that a cancelled run can be undone. The
 * constructor records the next character id, the image qualities and sound bit rates by index, and
 * the owner, size and rects of each scene object, and it swaps the instance and tween libraries
 * out of the manager. Restore writes all of it back once.
 */
#include "compiler/compilerestorepoint.h"

#include <utility>

#include "model/vfbframe.h"

namespace kino::compiler {

CCompileRestorePoint::CCompileRestorePoint(model::CVFBData& project) {
    engine::CFlashManager& manager = project.m_manager;
    m_nextCharId = manager.GetNextCharacterId();
    // The swap leaves the manager holding this object's freshly constructed libraries.
    std::swap(m_instances, manager.GetInstanceLibrary());
    std::swap(m_tweens, manager.GetTweenLibrary());
    for (const auto& image : manager.m_imageLibrary.m_images)
        m_qualities.push_back(image ? image->m_quality : 0);
    for (const auto& sound : manager.m_audioLibrary.m_sounds)
        m_bitRates.push_back(sound ? sound->m_bitRate : 0);
    for (const auto& scene : project.m_scenes) {
        if (!scene) continue;
        for (const auto& object : scene->m_objects) {
            if (!object) continue;
            m_objects.push_back({object.get(), object->m_pOwner, object->m_width,
                                 object->m_height, object->m_beginRect, object->m_endRect});
        }
    }
}

void CCompileRestorePoint::Restore(model::CVFBData& project) {
    // Later calls do nothing, so the moved-from libraries are never moved in a second time.
    if (m_restored) return;
    m_restored = true;
    engine::CFlashManager& manager = project.m_manager;
    manager.SetNextCharacterId(m_nextCharId);
    manager.GetInstanceLibrary() = std::move(m_instances);
    manager.GetTweenLibrary() = std::move(m_tweens);
    // A compile adds no library entries, so the entries line up with the ones noted.
    auto& images = manager.m_imageLibrary.m_images;
    for (size_t i = 0; i < images.size() && i < m_qualities.size(); ++i)
        if (images[i]) images[i]->m_quality = m_qualities[i];
    auto& sounds = manager.m_audioLibrary.m_sounds;
    for (size_t i = 0; i < sounds.size() && i < m_bitRates.size(); ++i)
        if (sounds[i]) sounds[i]->m_bitRate = m_bitRates[i];
    // A compile neither adds nor removes scene objects.
    for (const ObjectState& state : m_objects) {
        state.object->m_pOwner = state.owner;
        state.object->m_width = state.width;
        state.object->m_height = state.height;
        state.object->m_beginRect = state.beginRect;
        state.object->m_endRect = state.endRect;
    }
    project.m_pMovie = nullptr;
}

}  // namespace kino::compiler
