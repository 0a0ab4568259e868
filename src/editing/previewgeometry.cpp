#include "editing/previewgeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kino::editing {
namespace {

// Pixels from a scaled length, truncated toward zero as the window sizes always were;
// held inside int so an absurd canvas or factor cannot overflow the conversion.
int ToPixels(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(
        std::clamp(value, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

// The next control of the bar: its natural size, 14 pixels after `previous`.
CRect Following(const CRect& previous, CSize size) {
    return CRect::At({previous.right + CPreviewGeometry::kBarSpacing, previous.top}, size);
}

bool MovesLeftEdge(SizingEdge edge) {
    return edge == SizingEdge::Left || edge == SizingEdge::TopLeft ||
           edge == SizingEdge::BottomLeft;
}

bool MovesTopEdge(SizingEdge edge) {
    return edge == SizingEdge::Top || edge == SizingEdge::TopLeft || edge == SizingEdge::TopRight;
}

}  // namespace

CSize CPreviewGeometry::CreationClientSize() const {
    return {m_width, m_height + kCreationBarHeight};
}

CSize CPreviewGeometry::ZoomWindowSize(double factor) const {
    return {ToPixels(m_width * factor), ToPixels(m_height * factor) + kZoomExtraHeight};
}

CPreviewLayout CPreviewGeometry::Layout(double factor, CSize frame, const CPreviewBar& bar) const {
    CPreviewLayout layout;
    const CSize player{ToPixels(m_width * factor), ToPixels(m_height * factor)};
    layout.window = {std::max(player.width, kMinWindowWidth), player.height + kLayoutExtraHeight};
    const int clientWidth = layout.window.width - frame.width;

    // The controls before the slider have their natural widths: what is left of the
    // line decides whether the slider stays on it.
    PlaceButtonLine(layout, bar, 0);
    const int sliderLeft = layout.time.right + kBarSpacing;
    const bool ownLine = clientWidth - sliderLeft < kMinSliderWidth;
    if (ownLine) layout.window.height += bar.sliderHeight;

    const int clientHeight = layout.window.height - frame.height;
    layout.player = CRect::At({(clientWidth - player.width) / 2, kPlayerTop}, player);
    const int buttonTop = clientHeight - kBarAboveBottom;
    PlaceButtonLine(layout, bar, buttonTop);
    if (ownLine) {
        layout.barTop = buttonTop - bar.sliderHeight;
        layout.slider = {0, layout.barTop, std::max(clientWidth, 0), buttonTop};
    } else {
        layout.barTop = buttonTop;
        layout.slider = {sliderLeft, buttonTop, clientWidth, buttonTop + bar.sliderHeight};
    }
    return layout;
}

void CPreviewGeometry::PlaceButtonLine(CPreviewLayout& layout, const CPreviewBar& bar, int top) {
    layout.close = CRect::At({kCloseLeft, top}, bar.close);
    layout.rewind = Following(layout.close, bar.rewind);
    layout.stop = Following(layout.rewind, bar.stop);
    layout.play = Following(layout.stop, bar.play);
    layout.timeCaption = Following(layout.play, bar.timeCaption);
    layout.time = Following(layout.timeCaption, bar.time);
}

CRect CPreviewGeometry::Drag(const CRect& current, const CRect& proposed, SizingEdge edge) const {
    if (proposed.Width() < kMinWindowWidth) return current;
    const double ratio =
        static_cast<double>(m_width) / (static_cast<double>(m_height) + kZoomExtraHeight);
    if (!(ratio > 0) || std::isinf(ratio)) return proposed;  // no canvas, no aspect to keep

    CSize size = proposed.Size();
    if (edge == SizingEdge::Left || edge == SizingEdge::Right) {
        size.height = ToPixels(size.width / ratio);
    } else {
        size.width = ToPixels(ratio * size.height);
    }
    if (size.width <= kMinWindowWidth) return proposed;

    // The edges the user holds move; the opposite ones stay where they were proposed.
    CRect result = proposed;
    if (MovesLeftEdge(edge)) {
        result.left = result.right - size.width;
    } else {
        result.right = result.left + size.width;
    }
    if (MovesTopEdge(edge)) {
        result.top = result.bottom - size.height;
    } else {
        result.bottom = result.top + size.height;
    }
    return result;
}

}  // namespace kino::editing
