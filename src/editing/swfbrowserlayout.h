#pragma once

#include "editing/point.h"
#include "editing/rect.h"
#include "editing/size.h"

namespace kino::editing {

// Where the SWF browser dialog's parts go when its client area changes size: the browser
// frame across the full width from y = 32 to 65 pixels above the bottom, "OK" and
// "Cancel" side by side about the middle 25 pixels above the bottom, and the
// "Directory:" edit stretched to the right edge.
struct CSwfBrowserLayout {
    static constexpr int kFrameTop = 32;
    static constexpr int kFrameAboveBottom = 65;
    static constexpr int kButtonsAboveBottom = 25;

    CRect frame;
    CPoint ok;
    CPoint cancel;
    CRect directory;

    // `directory` is the edit's present rectangle; only its right edge moves.
    static CSwfBrowserLayout For(CSize client, const CRect& directory);
};

}  // namespace kino::editing
