#pragma once

#include "editing/previewbar.h"
#include "editing/previewlayout.h"
#include "editing/rect.h"
#include "editing/size.h"
#include "editing/sizingedge.h"

namespace kino::editing {

// The preview window's sizes for a movie of a given canvas: the window follows the zoom
// factor, never gets narrower than 300 pixels, and keeps the movie's aspect (with room
// for the bottom bar) while the user drags its border.
class CPreviewGeometry {
public:
    static constexpr int kMinWindowWidth = 300;
    // Below the movie at creation: the bottom bar.
    static constexpr int kCreationBarHeight = 35;
    // Added to the zoomed movie height when a zoom entry is chosen, and by the layout.
    static constexpr int kZoomExtraHeight = 55;
    static constexpr int kLayoutExtraHeight = 75;
    static constexpr int kPlayerTop = 20;
    static constexpr int kBarAboveBottom = 27;
    static constexpr int kCloseLeft = 7;
    static constexpr int kBarSpacing = 14;
    // The least slider worth dragging on the button line; a narrower one gets a line of
    // its own.
    static constexpr int kMinSliderWidth = 100;

    CPreviewGeometry(int movieWidth, int movieHeight)
        : m_width(movieWidth), m_height(movieHeight) {}

    // The client area of a new window: the movie with the bar below it.
    CSize CreationClientSize() const;

    // The outer size the window asks for when a zoom entry of that factor is chosen.
    CSize ZoomWindowSize(double factor) const;

    // The layout after a size change: the window's outer size, the zoomed player centred
    // 20 pixels from the top, and the bar on one line 27 pixels above the bottom ("Close",
    // Rewind, Stop, Play, "Time:", the time, each 14 pixels after the one before, then the
    // slider to the right edge). Where that would leave the slider under 100 pixels, the
    // slider takes a line of its own across the client width just above the buttons, and
    // the window grows by the slider's height. `frame` is what the window's border and
    // caption add to its client area.
    CPreviewLayout Layout(double factor, CSize frame, const CPreviewBar& bar) const;

    // The outer rectangle a border drag ends in. A proposed width under 300 is refused
    // (the window keeps `current`); otherwise the dragged side's edges set the other
    // dimension to keep the ratio width / (height + 55), and a result not wider than 300
    // leaves the proposal as it is.
    CRect Drag(const CRect& current, const CRect& proposed, SizingEdge edge) const;

private:
    // "Close" to the time read-out, left to right at the top given.
    static void PlaceButtonLine(CPreviewLayout& layout, const CPreviewBar& bar, int top);

    int m_width;
    int m_height;
};

}  // namespace kino::editing
