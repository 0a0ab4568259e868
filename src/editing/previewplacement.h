#pragma once

#include "editing/point.h"
#include "editing/rect.h"

namespace kino::editing {

// Where a newly opened preview window's top-left corner goes: at the main window's
// top-right corner while the main window's right edge is not beyond the desktop's;
// otherwise at the main window's top-left corner if its left edge is right of the
// desktop's left edge; otherwise where the window was created (`created`). A preview
// that would then reach past the desktop's right or bottom edge moves back onto it, over
// the main window if need be, so that its controls stay within reach; one larger than
// the desktop keeps its top-left corner on the desktop.
CPoint PreviewPlacement(const CRect& mainWindow, const CRect& desktop, CPoint created,
                        CSize preview);

}  // namespace kino::editing
