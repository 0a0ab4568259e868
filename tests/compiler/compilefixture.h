#pragma once

// Small projects for the compile tests: a canvas, scenes of given lengths, and graphics
// whose size is known without any media.

#include <memory>
#include <string>
#include <vector>

#include "engine/movie.h"
#include "model/vfbaudioobject.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/ctstartsound.h"

namespace kino::compiler::testing {

inline std::unique_ptr<model::CVFBData> MakeProject(int32_t width = 400, int32_t height = 300) {
    auto project = std::make_unique<model::CVFBData>();
    project->m_width = width;
    project->m_height = height;
    return project;
}

inline model::CVFBFrame& AddScene(model::CVFBData& project, double seconds,
                                  std::string label = "") {
    auto scene = std::make_unique<model::CVFBFrame>();
    scene->m_duration = seconds;
    scene->m_label = std::move(label);
    const int index = project.AppendScene(std::move(scene));
    return *project.GetScene(index);
}

// A graphic of w x h pixels placed with character charId; appended behind the scene's
// other objects, so objects keep the order in which a test adds them.
inline model::CVFBSpriteObject& AddGraphic(model::CVFBFrame& scene, int32_t charId,
                                           int32_t w = 100, int32_t h = 50) {
    auto object = std::make_unique<model::CVFBSpriteObject>();
    object->m_charId = charId;
    object->m_width = w * 20;
    object->m_height = h * 20;
    auto* raw = object.get();
    scene.m_objects.push_back(std::move(object));
    return *raw;
}

inline model::CVFBAudioObject& AddSound(model::CVFBFrame& scene, int32_t charId) {
    auto object = std::make_unique<model::CVFBAudioObject>();
    object->m_charId = charId;
    auto* raw = object.get();
    scene.m_objects.push_back(std::move(object));
    return *raw;
}

// The control tags of one kind in a frame, in order.
template <typename T>
std::vector<const T*> TagsOf(const swf::CFrame& frame) {
    std::vector<const T*> found;
    for (const auto& tag : frame.m_controlTags)
        if (const auto* t = dynamic_cast<const T*>(tag.get())) found.push_back(t);
    return found;
}

// Frame indices holding a label, with the label.
inline std::vector<std::pair<int, std::string>> Labels(const engine::CMovie& movie) {
    std::vector<std::pair<int, std::string>> labels;
    for (size_t f = 0; f < movie.m_frames.size(); ++f)
        for (const auto* label : TagsOf<swf::CCTFrameLabel>(*movie.m_frames[f]))
            labels.emplace_back(static_cast<int>(f), label->m_label);
    return labels;
}

// The placements at depth, as (frame, is new) pairs.
inline std::vector<std::pair<int, bool>> PlacementsAt(const engine::CMovie& movie, int depth) {
    std::vector<std::pair<int, bool>> found;
    for (size_t f = 0; f < movie.m_frames.size(); ++f)
        for (const auto& place : movie.m_frames[f]->m_places)
            if (static_cast<uint16_t>(place->m_depth) == static_cast<uint16_t>(depth))
                found.emplace_back(static_cast<int>(f), place->m_hasCharacter != 0);
    return found;
}

}  // namespace kino::compiler::testing
