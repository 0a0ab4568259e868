/*
 * Builds SWF shape definitions for the generators. Px and Rgb turn pixels and hex colours into
 * twips and colour values. The fill helpers make solid and gradient fill styles whose matrices fit
 * a 32768-twip gradient square onto a box or circle, and Shifted and Turned make placement
 * matrices. CShapeBuilder collects fill and line styles, and Use picks the pair that the next
 * MoveTo writes into a style-change record. LineTo and CurveTo then append edges relative to the
 * pen while growing the extent, and Build copies styles and cloned records into a CDefineShape
 * whose bounds allow for half the widest line.
 */
#include "drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "swf/linestyle.h"
#include "swf/shaperecord.h"

namespace kino::shipped {

namespace {

// A gradient is drawn in a square of 32768 twips about the origin; its matrix maps that
// square onto the shape.
constexpr double kGradientSquare = 32768.0;

// Converts to the 16.16 fixed point the matrix fields hold, so 0.5 becomes 32768.
int32_t Fixed(double v) { return static_cast<int32_t>(std::lround(v * 65536.0)); }

// Builds a uniform scale followed by a move of the square's centre to (cx, cy). With turned, the
// scale goes into the rotate-skew pair with opposite signs and the scale terms become 0. That
// quarter turn makes a linear gradient run along y instead of x.
swf::CMatrix GradientMatrix(double scale, bool turned, int32_t cx, int32_t cy) {
    swf::CMatrix m;
    m.m_hasScale = 1;
    m.m_scaleX = m.m_scaleY = turned ? 0 : Fixed(scale);
    if (turned) {
        m.m_hasRotate = 1;
        m.m_rotateSkew0 = Fixed(scale);
        m.m_rotateSkew1 = -Fixed(scale);
    }
    m.m_translateX = cx;
    m.m_translateY = cy;
    return m;
}

}  // namespace

// Twenty twips make a pixel, rounded to the nearest twip, so 8.5 pixels become 170.
int32_t Px(double pixels) { return static_cast<int32_t>(std::lround(pixels * 20.0)); }

// Takes red, green and blue from bits 16, 8 and 0 of a 0xRRGGBB value; the casts drop any higher
// bits.
swf::SwfRgba Rgb(uint32_t rrggbb, uint8_t alpha) {
    return {static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>(rrggbb >> 8),
            static_cast<uint8_t>(rrggbb), alpha};
}

std::unique_ptr<swf::CFillStyle> SolidFill(swf::SwfRgba colour) {
    auto fill = std::make_unique<swf::CFillStyle>();
    fill->m_type = swf::kFillSolid;
    fill->m_color = colour;
    return fill;
}

// The square is scaled to the box's height when vertical, otherwise its width, and centred on the
// box. For the vertical 400 by 300 canvas the scale is 6000 / 32768, stored by Fixed as 12000,
// centred at (4000, 3000) twips.
std::unique_ptr<swf::CFillStyle> LinearFill(const swf::SwfRect& box, bool vertical,
                                            std::vector<swf::SwfGradientEntry> colours) {
    auto fill = std::make_unique<swf::CFillStyle>();
    fill->m_type = swf::kFillLinearGradient;
    const int32_t length = vertical ? box.yMax - box.yMin : box.xMax - box.xMin;
    fill->m_matrix = GradientMatrix(length / kGradientSquare, vertical, (box.xMin + box.xMax) / 2,
                                    (box.yMin + box.yMax) / 2);
    fill->m_gradient = std::move(colours);
    return fill;
}

// The square spans the diameter, so the scale is twice the radius over 32768. A 50-pixel radius,
// 1000 twips, gives 2000 / 32768, stored as 4000.
std::unique_ptr<swf::CFillStyle> RadialFill(int32_t cx, int32_t cy, int32_t radius,
                                            std::vector<swf::SwfGradientEntry> colours) {
    auto fill = std::make_unique<swf::CFillStyle>();
    fill->m_type = swf::kFillRadialGradient;
    fill->m_matrix = GradientMatrix(2.0 * radius / kGradientSquare, false, cx, cy);
    fill->m_gradient = std::move(colours);
    return fill;
}

// Sets only the translation and leaves every other field at the CMatrix defaults.
swf::CMatrix Shifted(int32_t x, int32_t y) {
    swf::CMatrix m;
    m.m_translateX = x;
    m.m_translateY = y;
    return m;
}

// Rotates by the given degrees about the origin, then moves to (x, y). At 90 degrees the scale
// terms are 0 and the skew terms are 65536 and -65536.
swf::CMatrix Turned(double degrees, int32_t x, int32_t y) {
    const double a = degrees * std::numbers::pi / 180.0;
    swf::CMatrix m = Shifted(x, y);
    m.m_hasScale = 1;
    m.m_scaleX = m.m_scaleY = Fixed(std::cos(a));
    m.m_hasRotate = 1;
    m.m_rotateSkew0 = Fixed(std::sin(a));
    m.m_rotateSkew1 = -Fixed(std::sin(a));
    return m;
}

// Returns the new fill's one-based index, the number Use expects, leaving 0 for no fill.
int CShapeBuilder::AddFill(std::unique_ptr<swf::CFillStyle> fill) {
    styles_.m_fillStyles.push_back(std::move(fill));
    return static_cast<int>(styles_.m_fillStyles.size());
}

// Width is stored in one byte, so anything above 255 twips (12.75 pixels) is cut to 255 and a
// negative width becomes 0. The returned index is one-based, like AddFill's.
int CShapeBuilder::AddLine(int32_t width, swf::SwfRgba colour) {
    auto line = std::make_unique<swf::CLineStyle>();
    line->m_width = static_cast<uint8_t>(std::clamp(width, 0, 255));
    line->m_color = colour;
    styles_.m_lineStyles.push_back(std::move(line));
    return static_cast<int>(styles_.m_lineStyles.size());
}

// The choice takes effect only at the next MoveTo, which writes the pair into its style-change
// record. Edges drawn before that keep the earlier styles.
void CShapeBuilder::Use(int fill, int line) {
    fill_ = fill;
    line_ = line;
}

// The first point sets the extent to that single point; later points only widen it, so the extent
// covers every point passed in.
void CShapeBuilder::Grow(Point p) {
    if (!any_) {
        extent_ = {p.x, p.x, p.y, p.y};
        any_ = true;
        return;
    }
    extent_.xMin = std::min(extent_.xMin, p.x);
    extent_.xMax = std::max(extent_.xMax, p.x);
    extent_.yMin = std::min(extent_.yMin, p.y);
    extent_.yMax = std::max(extent_.yMax, p.y);
}

// Every MoveTo starts a new subpath and restates all styles. The current fill goes on fill style 1
// and fill style 0 is cleared.
void CShapeBuilder::MoveTo(Point p) {
    auto change = std::make_unique<swf::CStyleChangeRecord>();
    change->m_hasMoveTo = 1;
    change->m_moveX = p.x;
    change->m_moveY = p.y;
    change->m_hasFillStyle0 = 1;
    change->m_fillStyle0 = 0;
    change->m_hasFillStyle1 = 1;
    change->m_fillStyle1 = fill_;
    change->m_hasLineStyle = 1;
    change->m_lineStyle = line_;
    records_.push_back(std::move(change));
    pen_ = p;
    Grow(p);
}

// Edges are stored as offsets from the pen, so the pen must move along with each record.
void CShapeBuilder::LineTo(Point p) {
    records_.push_back(std::make_unique<swf::CStraightEdgeRecord>(p.x - pen_.x, p.y - pen_.y));
    pen_ = p;
    Grow(p);
}

// The control is stored relative to the pen and the anchor relative to the control.
void CShapeBuilder::CurveTo(Point control, Point anchor) {
    records_.push_back(std::make_unique<swf::CCurvedEdgeRecord>(
        control.x - pen_.x, control.y - pen_.y, anchor.x - control.x, anchor.y - control.y));
    pen_ = anchor;
    // The control point bounds the curve from outside.
    Grow(control);
    Grow(anchor);
}

void CShapeBuilder::Rectangle(const swf::SwfRect& r) {
    Polygon({{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}});
}

// Each corner is a quadratic curve whose control is the square corner itself, and it starts and
// ends radius away along the two sides. The path begins just after the top-left corner and ends
// back there.
void CShapeBuilder::RoundedRectangle(const swf::SwfRect& r, int32_t radius) {
    const int32_t x0 = r.xMin, x1 = r.xMax, y0 = r.yMin, y1 = r.yMax;
    MoveTo({x0 + radius, y0});
    LineTo({x1 - radius, y0});
    CurveTo({x1, y0}, {x1, y0 + radius});
    LineTo({x1, y1 - radius});
    CurveTo({x1, y1}, {x1 - radius, y1});
    LineTo({x0 + radius, y1});
    CurveTo({x0, y1}, {x0, y1 - radius});
    LineTo({x0, y0 + radius});
    CurveTo({x0, y0}, {x0 + radius, y0});
}

void CShapeBuilder::Ellipse(Point centre, int32_t rx, int32_t ry) {
    // Eight quadratic arcs; each control point lies on the tangents of its two anchors.
    constexpr int kArcs = 8;
    const double step = 2.0 * std::numbers::pi / kArcs;
    // Control points lie 1 / cos(22.5°), about 1.082, times farther out than the anchors, where
    // the tangents at the ends of each 45-degree arc meet.
    const double reach = 1.0 / std::cos(step / 2.0);
    const auto at = [&](double angle, double factor) {
        return Point{centre.x + static_cast<int32_t>(std::lround(rx * factor * std::cos(angle))),
                     centre.y + static_cast<int32_t>(std::lround(ry * factor * std::sin(angle)))};
    };
    MoveTo(at(0.0, 1.0));
    for (int i = 0; i < kArcs; ++i)
        CurveTo(at((i + 0.5) * step, reach),
                i + 1 == kArcs ? at(0.0, 1.0) : at((i + 1) * step, 1.0));
}

// Empty input draws nothing. Otherwise the final LineTo closes the outline back to the first
// point, so callers list each corner once.
void CShapeBuilder::Polygon(const std::vector<Point>& points) {
    if (points.empty()) return;
    MoveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
    LineTo(points.front());
}

// The builder keeps its own records: Build clones them into the shape and appends a plain
// CShapeRecord after them, so it can run again.
std::unique_ptr<swf::CDefineShape> CShapeBuilder::Build() const {
    auto shape = std::make_unique<swf::CDefineShape>();
    shape->m_styles = styles_;
    shape->m_styles.m_records.clear();
    for (const auto& record : records_) shape->m_styles.m_records.push_back(record->Clone());
    shape->m_styles.m_records.push_back(std::make_unique<swf::CShapeRecord>());

    // Bounds grow by half the widest line, rounded up, whether or not that line is used. A 1-pixel
    // line, 20 twips, adds 10 on every side.
    int32_t half = 0;
    for (const auto& line : styles_.m_lineStyles)
        half = std::max<int32_t>(half, (line->m_width + 1) / 2);
    shape->m_bounds = {extent_.xMin - half, extent_.xMax + half, extent_.yMin - half,
                       extent_.yMax + half};
    return shape;
}

// Fills the rectangle with white at alpha 0, giving an area that is never seen, as a button's hit
// state needs.
std::unique_ptr<swf::CDefineShape> InvisibleRectangle(const swf::SwfRect& r) {
    CShapeBuilder b;
    b.Use(b.AddFill(SolidFill(Rgb(0xFFFFFF, 0))), 0);
    b.Rectangle(r);
    return b.Build();
}

}  // namespace kino::shipped
