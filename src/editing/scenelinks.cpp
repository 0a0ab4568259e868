/*
 * Finds every object in every scene whose scene link names a given label, and changes it in place.
 * The link is either cleared or pointed at a new label, and both functions return how many objects
 * matched.
 */
#include "editing/scenelinks.h"

namespace kino::editing {

namespace {

constexpr uint16_t kLinkNone = 0;
constexpr uint16_t kLinkScene = 2;

template <class Change>
int ForEachLinkTo(model::CVFBData& project, const std::string& label, Change change) {
    int count = 0;
    for (const auto& scene : project.m_scenes) {
        for (const auto& object : scene->m_objects) {
            // Only scene links are compared by label; a link of another type with the same text is
            // left alone.
            if (object->m_linkType != kLinkScene || object->m_link != label) continue;
            change(*object);
            ++count;
        }
    }
    return count;
}

}  // namespace

int ClearSceneLinks(model::CVFBData& project, const std::string& label) {
    return ForEachLinkTo(project, label, [](model::CVFBObject& object) {
        object.m_link.clear();
        object.m_linkType = kLinkNone;
    });
}

int RenameSceneLinks(model::CVFBData& project, const std::string& oldLabel, const std::string& newLabel) {
    // An unchanged label is no rename, so nothing is touched or counted.
    if (oldLabel == newLabel) return 0;
    return ForEachLinkTo(project, oldLabel, [&](model::CVFBObject& object) { object.m_link = newLabel; });
}

}  // namespace kino::editing
