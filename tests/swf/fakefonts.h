/*
 * Supplies FakeFontSource, a CFontSource whose faces read every answer from its public FakeFace
 * field. A test fills in metrics, outlines, placement advances, extents and ABC widths, then
 * checks glyph building and layout against those values. CreateFace logs each request and returns
 * a Face holding a reference back to the source, so changes made after creation are still seen and
 * outline calls are logged on the source. The source must therefore outlive every face it creates.
 * Px, Line and QSpline build the points and curves that the outlines map holds.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "swf/fontsource.h"

// A font source whose one face answers from tables the test fills in, so that glyph
// building and text layout can be checked against exact outlines and widths.
namespace kino::swf::test {

// A 16.16 point from whole pixels plus a fraction in 1/65536.
inline FontOutlinePoint Px(int32_t x, int32_t y, int32_t xFraction = 0, int32_t yFraction = 0) {
    // Worked example: Px(2, 0, 32768) gives x = 2 * 65536 + 32768, two and a half pixels.
    return {x * 65536 + xFraction, y * 65536 + yFraction};
}

inline FontOutlineCurve Line(std::vector<FontOutlinePoint> points) {
    return {FontOutlineCurve::Kind::Line, std::move(points)};
}

inline FontOutlineCurve QSpline(std::vector<FontOutlinePoint> points) {
    return {FontOutlineCurve::Kind::QSpline, std::move(points)};
}

struct FakeFace {
    FontFaceMetrics metrics{2048, 290, -68};
    std::map<uint8_t, std::vector<FontOutlineContour>> outlines;  // missing: a failing call
    std::vector<int32_t> placement;  // returned as is by PlacementAdvances
    int32_t extentWidth = 0;
    // TextExtent reports this height whatever the text, and the layout tests expect it back as the
    // text height.
    int32_t extentHeight = 358;
    std::map<uint8_t, FontAbcWidths> abc;
};

class FakeFontSource : public CFontSource {
public:
    struct Request {
        std::string name;
        int32_t height;
        int32_t weight;
        bool italic;
        // The defaulted comparison lets tests EXPECT_EQ whole requests or request lists.
        bool operator==(const Request&) const = default;
    };

    FakeFace face;
    // When set, CreateFace still records the request but returns nullptr.
    bool noFace = false;
    std::vector<Request> requests;
    // Each GlyphOutline call appends its code here, whether or not an outline is found.
    std::vector<uint8_t> outlineCalls;

    std::unique_ptr<CFontFace> CreateFace(const std::string& name, int32_t height, int32_t weight,
                                          bool italic) override {
        requests.push_back({name, height, weight, italic});
        if (noFace) return nullptr;
        return std::make_unique<Face>(*this);
    }
    // Fixed at 96, the resolution that the twip sizes in the SetText test depend on.
    int32_t PixelsPerInchY() const override { return 96; }

private:
    class Face : public CFontFace {
    public:
        explicit Face(FakeFontSource& source) : source_(source) {}
        FontFaceMetrics Metrics() const override { return source_.face.metrics; }
        bool GlyphOutline(uint8_t code, std::vector<FontOutlineContour>& contours,
                          std::string& error) const override {
            source_.outlineCalls.push_back(code);
            const auto it = source_.face.outlines.find(code);
            if (it == source_.face.outlines.end()) {
                error = "no outline for " + std::to_string(code);
                return false;
            }
            // On success the stored contours replace whatever the caller passed in.
            contours = it->second;
            return true;
        }
        std::vector<int32_t> PlacementAdvances(std::string_view) const override {
            return source_.face.placement;
        }
        // The text is ignored, so every string gets the same width and height.
        void TextExtent(std::string_view, int32_t& width, int32_t& height) const override {
            width = source_.face.extentWidth;
            height = source_.face.extentHeight;
        }
        FontAbcWidths Abc(uint8_t code) const override {
            const auto it = source_.face.abc.find(code);
            // Codes missing from the table get a default-built FontAbcWidths instead of failing.
            return it == source_.face.abc.end() ? FontAbcWidths{} : it->second;
        }

    private:
        FakeFontSource& source_;
    };
};

}  // namespace kino::swf::test
