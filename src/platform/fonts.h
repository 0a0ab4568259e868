#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kino::platform {

namespace detail {
struct ResolvedFace;  // a cached font file with the simulation a match asks for
}

// The screen resolution wherever a size in points becomes pixels.
constexpr int32_t kScreenPixelsPerInch = 96;

// A face to open, in the terms of a logical font.
struct FontRequest {
    std::string face = "Arial";  // family name, Windows-1252 bytes as projects keep them
    // Below 0: a character (EM) height of -height pixels. Above 0: a cell height
    // (ascent + descent). 0: the default size, 16 pixels per EM.
    int32_t height = 0;
    int32_t weight = 400;  // 100..900; 600 and above asks for a bold face
    bool italic = false;
};

// A point of a glyph outline: 16.16 fixed-point pixels on whole 1/64 pixels, x to the
// right of the glyph origin, y up from the baseline.
struct FontPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const FontPoint&, const FontPoint&) = default;
};

// One curve record of a contour, continuing from where the previous one ended. Line:
// straight segments through each point. QSpline (CSpline for cubic faces): the points
// are control points, two consecutive ones implying the on-curve point halfway between
// them, and the last point lies on the curve.
struct FontCurve {
    enum class Kind : uint8_t { Line, QSpline, CSpline };
    Kind kind = Kind::Line;
    std::vector<FontPoint> points;
};

// A closed contour: its on-curve start point, then its curve records. A contour whose
// last record ends away from the start closes with a straight line.
struct FontContour {
    FontPoint start;
    std::vector<FontCurve> curves;
};

// Metrics of a face at its size, in whole pixels.
struct FontMetrics {
    int32_t emSquare = 0;     // design units per EM
    int32_t pixelsPerEm = 0;  // the size the face was opened at
    int32_t ascent = 0;       // cell above the baseline (the Windows ascent)
    int32_t descent = 0;      // cell below the baseline, positive
    int32_t height = 0;       // ascent + descent
    int32_t macAscent = 0;    // the Macintosh (horizontal header) ascent
    int32_t macDescent = 0;   // the Macintosh descent, negative below the baseline
};

// Widths of one character in pixels: a the space before its black box, b the box, c
// the space after it; a + b + c is its advance.
struct AbcWidths {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

// An installed outline face at one size, matched by fontconfig and read by FreeType.
// A family that is not installed gives fontconfig's best match ("Arial" gives
// Liberation Sans, "Times New Roman" Liberation Serif); a requested weight or slant the
// family lacks is simulated by emboldening or slanting the outlines. Characters are
// bytes of the Windows-1252 code page; one the face lacks shows its missing-glyph box.
// Outlines come unhinted, from the design outline scaled to the size.
//
// Thread safety: opened files are cached for the life of the process and FreeType
// faces are not thread-safe, so every call that reads a face (opening one included)
// holds one process-wide lock. Faces may be used from any thread.
class CFontFace {
public:
    ~CFontFace();
    CFontFace(const CFontFace&) = delete;
    CFontFace& operator=(const CFontFace&) = delete;

    // nullptr only when the system has no scalable face at all.
    static std::shared_ptr<const CFontFace> Open(const FontRequest& request);

    const std::string& FamilyName() const { return m_family; }  // UTF-8
    const std::string& FilePath() const { return m_path; }
    bool IsSimulatedBold() const { return m_simulatedBold; }
    bool IsSimulatedItalic() const { return m_simulatedItalic; }
    const FontMetrics& Metrics() const { return m_metrics; }

    // The outline of one character; an empty list for one that draws nothing (space).
    // False with the reason when the face cannot give it.
    bool GlyphOutline(uint8_t code, std::vector<FontContour>& contours, std::string& error) const;
    int32_t Advance(uint8_t code) const;
    // The adjustment of the advance of first when second follows it (kerning table).
    int32_t Kerning(uint8_t first, uint8_t second) const;
    AbcWidths Abc(uint8_t code) const;
    // Per character: its advance plus the kerning with the character after it.
    std::vector<int32_t> PlacementAdvances(std::string_view text) const;
    // Width: the advances without kerning; height: the cell height, also for "".
    void TextExtent(std::string_view text, int32_t& width, int32_t& height) const;

private:
    CFontFace() = default;
    // The same with the process-wide lock held.
    int32_t AdvanceLocked(uint8_t code) const;
    int32_t KerningLocked(uint8_t first, uint8_t second) const;
    // The advance of every code that occurs in text (0 for the others).
    std::array<int32_t, 256> AdvancesLocked(std::string_view text) const;

    std::shared_ptr<const detail::ResolvedFace> m_face;
    std::string m_family;
    std::string m_path;
    bool m_simulatedBold = false;
    bool m_simulatedItalic = false;
    FontMetrics m_metrics;
};

}  // namespace kino::platform
