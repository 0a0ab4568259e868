#include "editing/previewplacement.h"

namespace kino::editing {

CPoint PreviewPlacement(const CRect& mainWindow, const CRect& desktop, CPoint created) {
    if (mainWindow.right <= desktop.right) return {mainWindow.right, mainWindow.top};
    if (mainWindow.left > desktop.left) return mainWindow.TopLeft();
    return created;
}

}  // namespace kino::editing
