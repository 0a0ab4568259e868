#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kino::swf {

// number × numerator / denominator through 64 bits, rounded to nearest with halves away
// from zero; -1 when denominator is 0 or the result does not fit in 32 bits.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);

// A point of a platform glyph outline: 16.16 fixed-point pixels, x to the right of the
// glyph origin, y up from the baseline.
struct FontOutlinePoint {
    int32_t x = 0;
    int32_t y = 0;
};

// One curve record of an outline contour, continuing from where the previous one ended:
// straight lines through each point, or a spline whose points are control points (two
// consecutive ones implying the on-curve point halfway between them) and whose last
// point lies on the curve.
struct FontOutlineCurve {
    enum class Kind : uint8_t { Line, QSpline, CSpline };
    Kind kind = Kind::Line;
    std::vector<FontOutlinePoint> points;
};

// A closed contour: its start point and its curve records.
struct FontOutlineContour {
    FontOutlinePoint start;
    std::vector<FontOutlineCurve> curves;
};

// Metrics of a face at its size; lengths in pixels.
struct FontFaceMetrics {
    int32_t emSquare = 0;    // design units per EM
    int32_t ascent = 0;      // cell ascent
    int32_t macDescent = 0;  // Macintosh descent, negative below the baseline
};

// Widths of one character: the space before its black box, the box, the space after.
struct FontAbcWidths {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

// A face selected at one size, asked for what the glyph builder and the text layout
// need. Lengths are pixels; characters are single bytes of the ANSI code page.
class CFontFace {
public:
    virtual ~CFontFace() = default;

    virtual FontFaceMetrics Metrics() const = 0;
    // The outline of one character (no contours for one that draws nothing); false with
    // the reason when the platform cannot give it.
    virtual bool GlyphOutline(uint8_t code, std::vector<FontOutlineContour>& contours,
                              std::string& error) const = 0;
    // Per character: its advance plus the kerning with the character after it.
    virtual std::vector<int32_t> PlacementAdvances(std::string_view text) const = 0;
    // The whole string on one line without kerning: its width and the cell height.
    virtual void TextExtent(std::string_view text, int32_t& width, int32_t& height) const = 0;
    virtual FontAbcWidths Abc(uint8_t code) const = 0;
};

// The platform's fonts, opened as logical fonts are.
class CFontSource {
public:
    virtual ~CFontSource() = default;

    // height below 0: a character (EM) height of -height pixels; above 0: a cell height;
    // 0: the default size. weight 400 regular, 700 bold. nullptr when no face at all
    // can be had.
    virtual std::unique_ptr<CFontFace> CreateFace(const std::string& name, int32_t height,
                                                  int32_t weight, bool italic) = 0;
    virtual int32_t PixelsPerInchY() const = 0;
};

}  // namespace kino::swf
