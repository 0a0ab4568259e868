#pragma once

#include <string>
#include <vector>

#include "model/vfbdata.h"

namespace kino::editing {

// The scene tree as plain rows: one per scene in play order with its label, and under
// it one per object in the scene's order (the first is drawn on top).
struct CSceneTreeRow {
    struct Object {
        int kind = 0;  // kTreeImage ... kTreeAudio
        std::string text;
        friend bool operator==(const Object&, const Object&) = default;
    };
    std::string label;
    std::vector<Object> objects;
};

// The label of a new default scene, "Scene %i".
std::string DefaultSceneLabel(int number);

// An object item's text: the file name of a picture, sound or graphic (the instance name
// of its sprite), the text of a text object; "New Audio" for a sound not chosen yet.
std::string ObjectItemText(const model::CVFBObject& object);

// Fills the tree from the project. A scene without label is given "Scene %i" by its
// position (counting from 1), and keeps it. Objects of unknown type are left out.
std::vector<CSceneTreeRow> BuildSceneTree(model::CVFBData& project);

// Every scene label in scene order: what the link pages offer as scene targets.
std::vector<std::string> SceneLabels(const model::CVFBData& project);

}  // namespace kino::editing
