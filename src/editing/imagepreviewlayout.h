#pragma once

#include "editing/rect.h"
#include "editing/size.h"

namespace kino::editing {

// Where the Image page's preview draws: the canvas as large as the area allows with
// its own aspect and centred in it, and the picture at its new size scaled by the same
// factor (preview pixels per canvas pixel) and centred on the canvas. Only the part of
// the picture inside the canvas is shown.
struct CImagePreviewLayout {
    CRect canvas;
    CRect image;  // may reach past the canvas
    CRect shown;  // image cut to the canvas; empty when nothing shows

    // All rectangles empty when the area, the canvas or the picture has no size.
    static CImagePreviewLayout For(CSize area, CSize canvas, CSize picture);
};

}  // namespace kino::editing
