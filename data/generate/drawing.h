#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/defineshape.h"
#include "swf/fillstyle.h"
#include "swf/matrix.h"
#include "swf/swfcolors.h"
#include "swf/swfrect.h"

namespace kino::shipped {

// Twips from pixels, to the nearest twip.
int32_t Px(double pixels);

// An opaque colour from 0xRRGGBB, or with its alpha.
swf::SwfRgba Rgb(uint32_t rrggbb, uint8_t alpha = 255);

// A point in twips.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

// Fills. A gradient's colours are spread over box: top to bottom (vertical) or left to
// right; a radial one from (cx, cy) out to radius twips.
std::unique_ptr<swf::CFillStyle> SolidFill(swf::SwfRgba colour);
std::unique_ptr<swf::CFillStyle> LinearFill(const swf::SwfRect& box, bool vertical,
                                            std::vector<swf::SwfGradientEntry> colours);
std::unique_ptr<swf::CFillStyle> RadialFill(int32_t cx, int32_t cy, int32_t radius,
                                            std::vector<swf::SwfGradientEntry> colours);

// Placement matrices: a shift by (x, y) twips, and a turn by degrees about the origin
// followed by that shift.
swf::CMatrix Shifted(int32_t x, int32_t y);
swf::CMatrix Turned(double degrees, int32_t x, int32_t y);

// Draws the closed outlines of one shape. Each outline is painted with the fill and
// line chosen when it starts (index from 1, 0 for none). Outlines of one shape should not
// overlap: players paint crossing edges of one shape in different ways, so overlapping
// parts go into shapes of their own, stacked at successive depths.
class CShapeBuilder {
public:
    int AddFill(std::unique_ptr<swf::CFillStyle> fill);
    // width in twips (at most 255)
    int AddLine(int32_t width, swf::SwfRgba colour);

    void Use(int fill, int line);
    void MoveTo(Point p);
    void LineTo(Point p);
    void CurveTo(Point control, Point anchor);

    // Whole outlines, each started at its first point with the chosen styles.
    void Rectangle(const swf::SwfRect& r);
    void RoundedRectangle(const swf::SwfRect& r, int32_t radius);
    void Ellipse(Point centre, int32_t rx, int32_t ry);
    void Polygon(const std::vector<Point>& points);

    // The shape, its id still to be given; its bounds hold every point drawn, widened by
    // half the widest line.
    std::unique_ptr<swf::CDefineShape> Build() const;

private:
    void Grow(Point p);

    swf::CShapeWStyle styles_;
    std::vector<std::unique_ptr<swf::CShapeRecord>> records_;
    Point pen_;
    int fill_ = 0;
    int line_ = 0;
    bool any_ = false;
    swf::SwfRect extent_;
};

// A rectangle that catches the pointer or sizes a graphic without being seen.
std::unique_ptr<swf::CDefineShape> InvisibleRectangle(const swf::SwfRect& r);

}  // namespace kino::shipped
