/*
 * Turns the project into plain tree rows and a list of labels. BuildSceneTree walks the scenes by
 * index and names each unlabelled scene after its position, writing that name into the scene
 * itself. It lists the objects that TreeKindOf accepts, each with its text from ObjectItemText.
 */
#include "editing/scenetree.h"

#include "editing/treekind.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"

namespace kino::editing {

std::string DefaultSceneLabel(int number) { return "Scene " + std::to_string(number); }

std::string ObjectItemText(const model::CVFBObject& object) {
    // The types are checked from text to audio, and an object matching none of them gets empty
    // text.
    if (const auto* text = dynamic_cast<const model::CVFBTextObject*>(&object)) return text->m_text;
    if (const auto* image = dynamic_cast<const model::CVFBBitmapObject*>(&object)) return image->m_fileName;
    if (const auto* graphic = dynamic_cast<const model::CVFBSpriteObject*>(&object)) return graphic->m_fileName;
    if (const auto* audio = dynamic_cast<const model::CVFBAudioObject*>(&object))
        return audio->m_fileName.empty() ? "New Audio" : audio->m_fileName;
    return {};
}

std::vector<CSceneTreeRow> BuildSceneTree(model::CVFBData& project) {
    std::vector<CSceneTreeRow> rows;
    for (int i = 0; i < project.GetSceneCount(); ++i) {
        model::CVFBFrame& scene = *project.GetScene(i);
        // The label is written back into the project, so SceneLabels and later builds see it; for
        // example, a third scene without a label becomes "Scene 3".
        if (scene.m_label.empty()) scene.m_label = DefaultSceneLabel(i + 1);
        CSceneTreeRow row;
        row.label = scene.m_label;
        for (const auto& object : scene.m_objects) {
            const int kind = TreeKindOf(*object);
            // A negative kind marks an object that the tree does not show.
            if (kind < 0) continue;
            row.objects.push_back({kind, ObjectItemText(*object)});
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> SceneLabels(const model::CVFBData& project) {
    std::vector<std::string> labels;
    for (const auto& scene : project.m_scenes) labels.push_back(scene->m_label);
    return labels;
}

}  // namespace kino::editing
