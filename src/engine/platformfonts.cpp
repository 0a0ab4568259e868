/*
 * Adapts the platform font layer to the interfaces the swf code uses. PlatformFontSource opens a
 * platform face for a name, height, weight and slant and wraps it in PlatformFace. PlatformFace
 * forwards each query to that face, copying outline points, curve kinds, metrics and ABC widths
 * into the swf types. PlatformFonts hands out one function-local static source, created on its
 * first call.
 */
#include "engine/platformfonts.h"

#include <utility>

#include "platform/fonts.h"

namespace kino::engine {

namespace {

// Coordinates are copied unchanged, with no scaling between the two point types.
swf::FontOutlinePoint ToSwf(const platform::FontPoint& p) { return {p.x, p.y}; }

// Line maps to Line. So does any value outside the enumeration, through the return after the
// switch.
swf::FontOutlineCurve::Kind ToSwf(platform::FontCurve::Kind kind) {
    switch (kind) {
        case platform::FontCurve::Kind::QSpline:
            return swf::FontOutlineCurve::Kind::QSpline;
        case platform::FontCurve::Kind::CSpline:
            return swf::FontOutlineCurve::Kind::CSpline;
        case platform::FontCurve::Kind::Line:
            break;
    }
    return swf::FontOutlineCurve::Kind::Line;
}

class PlatformFace : public swf::CFontFace {
public:
    // The face pointer is shared, so the platform face lives at least as long as this wrapper.
    explicit PlatformFace(std::shared_ptr<const platform::CFontFace> face) : face_(std::move(face)) {}

    swf::FontFaceMetrics Metrics() const override {
        const platform::FontMetrics& m = face_->Metrics();
        return {m.emSquare, m.ascent, m.macDescent};
    }

    bool GlyphOutline(uint8_t code, std::vector<swf::FontOutlineContour>& contours,
                      std::string& error) const override {
        std::vector<platform::FontContour> outline;
        // Cleared first, so a failed lookup leaves the caller an empty outline beside the error
        // text.
        contours.clear();
        if (!face_->GlyphOutline(code, outline, error)) return false;
        contours.reserve(outline.size());
        for (const platform::FontContour& c : outline) {
            // Each platform contour becomes one swf contour with the same start point and its
            // curves in the same order, each curve keeping its point order.
            swf::FontOutlineContour& to = contours.emplace_back();
            to.start = ToSwf(c.start);
            for (const platform::FontCurve& curve : c.curves) {
                swf::FontOutlineCurve& t = to.curves.emplace_back();
                t.kind = ToSwf(curve.kind);
                t.points.reserve(curve.points.size());
                for (const platform::FontPoint& p : curve.points) t.points.push_back(ToSwf(p));
            }
        }
        return true;
    }

    std::vector<int32_t> PlacementAdvances(std::string_view text) const override {
        return face_->PlacementAdvances(text);
    }

    void TextExtent(std::string_view text, int32_t& width, int32_t& height) const override {
        face_->TextExtent(text, width, height);
    }

    swf::FontAbcWidths Abc(uint8_t code) const override {
        const platform::AbcWidths abc = face_->Abc(code);
        return {abc.a, abc.b, abc.c};
    }

private:
    std::shared_ptr<const platform::CFontFace> face_;
};

class PlatformFontSource : public swf::CFontSource {
public:
    std::unique_ptr<swf::CFontFace> CreateFace(const std::string& name, int32_t height,
                                               int32_t weight, bool italic) override {
        // A face the platform cannot open gives nullptr. CTextObject::Measure takes that as the
        // cue to estimate its box.
        auto face = platform::CFontFace::Open({name, height, weight, italic});
        if (!face) return nullptr;
        return std::make_unique<PlatformFace>(std::move(face));
    }

    int32_t PixelsPerInchY() const override { return platform::kScreenPixelsPerInch; }
};

}  // namespace

swf::CFontSource& PlatformFonts() {
    // A function-local static is initialised once, on the first call, and that initialisation is
    // thread-safe under the language rules.
    static PlatformFontSource fonts;
    return fonts;
}

}  // namespace kino::engine
