#pragma once

#include <array>

#include "model/vfbobject.h"

namespace kino::editing {

// Kinds of scene tree item: a scene, or an object of a kind one above its object type.
inline constexpr int kTreeScene = 0;
inline constexpr int kTreeImage = 1;
inline constexpr int kTreeText = 2;
inline constexpr int kTreeGraphic = 3;
inline constexpr int kTreeAudio = 4;

// The main tabs: "Movie", "Scene", "Image", "Text", "Graphic", "Audio".
inline constexpr int kTabCount = 6;
using CTabStates = std::array<bool, kTabCount>;

// The tree kind of an object: its type plus one; -1 for an unknown type, which the
// tree leaves out.
int TreeKindOf(const model::CVFBObject& object);

// Which tabs are enabled while an item of that kind is selected: "Movie" and "Scene"
// always, and the one object tab of the kind.
CTabStates ShowTabsFor(int kind);

}  // namespace kino::editing
