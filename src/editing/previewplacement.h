#pragma once

#include "editing/point.h"
#include "editing/rect.h"

namespace kino::editing {

// Where a newly opened preview window's top-left corner goes: at the main window's
// top-right corner while the main window's right edge is not beyond the desktop's;
// otherwise at the main window's top-left corner if its left edge is right of the
// desktop's left edge; otherwise where the window was created (`created`).
CPoint PreviewPlacement(const CRect& mainWindow, const CRect& desktop, CPoint created);

}  // namespace kino::editing
