/*
 * Computes the preview's rectangles in three steps: it scales the canvas into the area by one
 * factor, centres the picture on the canvas at that factor, and intersects the two.
 */
#include "editing/imagepreviewlayout.h"

#include <algorithm>
#include <cmath>

namespace kino::editing {

namespace {

// Rounds to the nearest whole preview pixel.
int Scaled(int value, double factor) { return static_cast<int>(std::lround(value * factor)); }

}  // namespace

CImagePreviewLayout CImagePreviewLayout::For(CSize area, CSize canvas, CSize picture) {
    CImagePreviewLayout layout;
    if (area.width <= 0 || area.height <= 0 || canvas.width <= 0 || canvas.height <= 0) return layout;
    // The smaller ratio keeps the canvas inside both sides of the area: a 600x300 area with a
    // 300x225 canvas gives min(2, 1.33) = 1.33, which makes a 400x300 canvas at left 100, top 0.
    const double factor = std::min(static_cast<double>(area.width) / canvas.width,
                                   static_cast<double>(area.height) / canvas.height);
    // Each side is at least one pixel, so a very thin canvas still gets a rectangle.
    const CSize canvasSize{std::max(1, Scaled(canvas.width, factor)), std::max(1, Scaled(canvas.height, factor))};
    layout.canvas = CRect::At({(area.width - canvasSize.width) / 2, (area.height - canvasSize.height) / 2}, canvasSize);
    if (picture.width <= 0 || picture.height <= 0) return layout;
    // Pictures may be far larger than the canvas; the scaled size stays within int.
    const CSize pictureSize{Scaled(std::min(picture.width, 1 << 20), factor),
                            Scaled(std::min(picture.height, 1 << 20), factor)};
    const int centreX = layout.canvas.left + canvasSize.width / 2;
    const int centreY = layout.canvas.top + canvasSize.height / 2;
    layout.image = CRect::At({centreX - pictureSize.width / 2, centreY - pictureSize.height / 2}, pictureSize);
    const CRect& c = layout.canvas;
    const CRect& i = layout.image;
    const CRect cut{std::max(c.left, i.left), std::max(c.top, i.top), std::min(c.right, i.right),
                    std::min(c.bottom, i.bottom)};
    // A picture that scales to zero width or height leaves shown empty.
    if (cut.Width() > 0 && cut.Height() > 0) layout.shown = cut;
    return layout;
}

}  // namespace kino::editing
