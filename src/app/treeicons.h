#pragma once

#include <QIcon>

namespace kino::app {

// The scene tree's 16x16 icon of a tree kind (scene, image, text, graphic, audio), with
// its own picture for a selected item; drawn by the program.
QIcon TreeIcon(int kind);

}  // namespace kino::app
