#pragma once

namespace kino::editing {

// The border or corner of a window that the user drags to resize it.
enum class SizingEdge { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

}  // namespace kino::editing
