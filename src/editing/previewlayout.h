#pragma once

#include "editing/rect.h"
#include "editing/size.h"

namespace kino::editing {

// Where the preview window's parts go for one zoom: the window's outer size and, in
// client coordinates, the player and the bottom bar's controls.
struct CPreviewLayout {
    CSize window;
    CRect player;
    // Where the bar begins: its button line, or the slider's line above it.
    int barTop = 0;
    CRect close;
    CRect rewind;
    CRect stop;
    CRect play;
    CRect timeCaption;
    CRect time;
    CRect slider;
};

}  // namespace kino::editing
