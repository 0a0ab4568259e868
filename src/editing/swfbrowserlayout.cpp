#include "editing/swfbrowserlayout.h"

#include <algorithm>

namespace kino::editing {

CSwfBrowserLayout CSwfBrowserLayout::For(CSize client, const CRect& directory) {
    CSwfBrowserLayout layout;
    // A dialog shrunk below the frame's margins gives the frame no height, never a
    // negative one.
    layout.frame = {0, kFrameTop, client.width,
                    std::max(kFrameTop, client.height - kFrameAboveBottom)};
    const int buttonsTop = client.height - kButtonsAboveBottom;
    layout.ok = {(client.width - 160) / 2, buttonsTop};
    layout.cancel = {(client.width + 10) / 2, buttonsTop};
    layout.directory = directory;
    layout.directory.right = std::max(directory.left, client.width);
    return layout;
}

}  // namespace kino::editing
