/*
 * Picks the top-left corner of a new preview window. Beside chooses a spot next to the main
 * window, then OntoDesktop pulls each axis back so the preview lies on the desktop.
 */
#include "editing/previewplacement.h"

#include <algorithm>

namespace kino::editing {

namespace {

CPoint Beside(const CRect& mainWindow, const CRect& desktop, CPoint created) {
    if (mainWindow.right <= desktop.right) return {mainWindow.right, mainWindow.top};
    if (mainWindow.left > desktop.left) return mainWindow.TopLeft();
    return created;
}

int OntoDesktop(int position, int length, int desktopStart, int desktopEnd) {
    // min pulls the window back from the far edge; max wins when the preview is longer than the
    // desktop. With a desktop of 0..1000 and position 900, length 300 gives 700 and length 1200
    // gives 0.
    return std::max(desktopStart, std::min(position, desktopEnd - length));
}

}  // namespace

CPoint PreviewPlacement(const CRect& mainWindow, const CRect& desktop, CPoint created,
                        CSize preview) {
    const CPoint place = Beside(mainWindow, desktop, created);
    return {OntoDesktop(place.x, preview.width, desktop.left, desktop.right),
            OntoDesktop(place.y, preview.height, desktop.top, desktop.bottom)};
}

}  // namespace kino::editing
