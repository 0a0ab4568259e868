/*
 * Builds and writes SWF font characters. BuildGlyphs reads the face's metrics, then turns each new
 * character code into a glyph shape. It appends codes to m_fontInfo.m_codes and shapes to m_glyphs
 * in step, so index i in one matches index i in the other. BuildGlyph keeps the pen position in
 * m_penX and m_penY across the edge records it emits, so only one glyph can be built at a time.
 * AddToWriter emits DefineFont followed by DefineFontInfo for version 1, and a single DefineFont2
 * otherwise.
 */
#include "swf/definefont.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "swf/fontsource.h"
#include "swf/swffontwriters.h"
#include "swf/swfmoviewriter.h"

namespace kino::swf {

namespace {

// Glyph coordinates are laid out on an EM square of this many units.
constexpr int32_t kGlyphEmSquare = 1024;
// The character height, in points, of the face read for the EM square and ascent.
constexpr int32_t kMetricsPointSize = 12;

// The space character has no outline, so its glyph holds only the end record.
constexpr uint8_t kSpace = 32;

// A default shape record is used as the end record that closes every glyph.
void AppendEnd(CShape& shape) { shape.m_records.push_back(std::make_unique<CShapeRecord>()); }

FontEncoding FontInfoEncoding(const CDefineFontInfo& info) {
    // When several encoding flags are set, font info prefers Shift-JIS, while Font2Encoding below
    // prefers ANSI.
    if (info.m_shiftJis) return FontEncoding::ShiftJis;
    if (info.m_unicode) return FontEncoding::Unicode;
    if (info.m_ansi) return FontEncoding::Ansi;
    return FontEncoding::None;
}

FontEncoding Font2Encoding(const CDefineFont& font) {
    if (font.m_ansi) return FontEncoding::Ansi;
    if (font.m_unicode) return FontEncoding::Unicode;
    if (font.m_shiftJis) return FontEncoding::ShiftJis;
    return FontEncoding::None;
}

// A glyph's writer, with the end record alone for a glyph that is missing.
std::unique_ptr<CSwfShape> GlyphWriter(const std::unique_ptr<CShape>& glyph) {
    if (glyph) return glyph->MakeWriter();
    CShape empty;
    AppendEnd(empty);
    return empty.MakeWriter();
}

}  // namespace

std::unique_ptr<CSwfDefineFontInfo> CDefineFontInfo::MakeWriter() const {
    return std::make_unique<CSwfDefineFontInfo>(static_cast<uint16_t>(m_fontId), m_name,
                                                FontInfoEncoding(*this), m_italic != 0, m_bold != 0,
                                                m_codes);
}

// New fonts start with Shift-JIS set and ANSI cleared.
CDefineFont::CDefineFont(std::string name, uint8_t bold, uint8_t italic)
    : m_ansi(0), m_shiftJis(1), m_italic(italic), m_bold(bold), m_name(std::move(name)) {}

CDefineFont::CDefineFont(const CDefineFont& other)
    : CDefineObject(other),
      m_version(other.m_version),
      m_ansi(other.m_ansi),
      m_unicode(other.m_unicode),
      m_shiftJis(other.m_shiftJis),
      m_wideCodes(other.m_wideCodes),
      m_italic(other.m_italic),
      m_bold(other.m_bold),
      m_extraFlag1(other.m_extraFlag1),
      m_extraFlag2(other.m_extraFlag2),
      m_extraFlag3(other.m_extraFlag3),
      m_name(other.m_name),
      m_codes(other.m_codes),
      m_advances(other.m_advances),
      m_glyphBounds(other.m_glyphBounds),
      m_ascent(other.m_ascent),
      m_descent(other.m_descent),
      m_leading(other.m_leading),
      m_emSquare(other.m_emSquare),
      m_fontInfo(other.m_fontInfo),
      m_offsetX(other.m_offsetX),
      m_offsetY(other.m_offsetY),
      m_penX(other.m_penX),
      m_penY(other.m_penY),
      m_extraValues(other.m_extraValues),
      m_extraShort(other.m_extraShort) {
    // Null glyphs and null kerning entries stay null, which keeps glyph indexes aligned with the
    // codes.
    m_glyphs.reserve(other.m_glyphs.size());
    for (const auto& glyph : other.m_glyphs)
        m_glyphs.push_back(glyph ? std::make_unique<CShape>(*glyph) : nullptr);
    m_kerning.reserve(other.m_kerning.size());
    for (const auto& pair : other.m_kerning)
        m_kerning.push_back(pair ? std::make_unique<CKerningRecord>(*pair) : nullptr);
}

CDefineFont& CDefineFont::operator=(const CDefineFont& other) {
    // Builds a deep copy and move-assigns it, so a copy that throws leaves *this as it was.
    if (this != &other) *this = CDefineFont(other);
    return *this;
}

}  // namespace kino::swf

namespace kino::swf {

// Looks in the font info codes, comparing only their low byte. It returns the glyph's index, or -1
// when the code has no glyph.
int32_t CDefineFont::FindGlyph(uint8_t code) const {
    const auto& codes = m_fontInfo.m_codes;
    for (size_t i = 0; i < codes.size(); ++i)
        if ((codes[i] & 0xFFu) == code) return static_cast<int32_t>(i);
    return -1;
}

void CDefineFont::BuildGlyphs(std::string_view text, CFontSource& fonts, const MessageSink& report) {
    const int32_t weight = m_bold ? 700 : 400;
    const bool italic = m_italic != 0;
    // For 12 points at 96 pixels per inch this is 240 × 96 / 72 = 320. It is passed negated, as a
    // character height.
    const int32_t pixels = MulDiv(kMetricsPointSize * 20, fonts.PixelsPerInchY(), 72);
    // If no face can be made, m_ascent and m_emSquare keep their previous values.
    if (const auto probe = fonts.CreateFace(m_name, -pixels, weight, italic)) {
        const FontFaceMetrics metrics = probe->Metrics();
        // Keeps only the low 16 bits of the ascent.
        m_ascent = static_cast<int16_t>(static_cast<uint16_t>(metrics.ascent));
        m_emSquare = metrics.emSquare;
    }
    // Outlines are read from the face at a height of 400 - EM square: for any usual face
    // a character height of EM square - 400 pixels, so the glyphs keep their detail
    // while their coordinates stay well inside 16 bits.
    const auto height = static_cast<int32_t>(std::clamp<int64_t>(
        400 - int64_t{m_emSquare}, -std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()));
    const auto face = fonts.CreateFace(m_name, height, weight, italic);
    for (const char ch : text) {
        const auto code = static_cast<uint8_t>(ch);
        // Codes that already have a glyph are skipped. This includes a repeat later in the same
        // text, because its code was appended on first sight.
        if (FindGlyph(code) != -1) continue;
        std::unique_ptr<CShape> glyph;
        // Without a face, an empty glyph still takes the code's slot, so codes and glyphs stay
        // parallel.
        if (face) {
            glyph = BuildGlyph(*face, code, report);
        } else {
            glyph = std::make_unique<CShape>();
            AppendEnd(*glyph);
        }
        m_fontInfo.m_codes.push_back(code);
        m_glyphs.push_back(std::move(glyph));
    }
    // Set after the loop, so the font info always names this font's current id and name.
    m_fontInfo.m_fontId = m_id;
    m_fontInfo.m_name = m_name;
}

std::unique_ptr<CShape> CDefineFont::BuildGlyph(const CFontFace& face, uint8_t code,
                                                const MessageSink& report) {
    auto shape = std::make_unique<CShape>();
    // The pen and offsets are members shared by the lambdas below, so each glyph starts them from
    // zero.
    m_offsetX = m_offsetY = 0;
    m_penX = m_penY = 0;
    std::vector<FontOutlineContour> contours;
    std::string error;
    if (code == kSpace) {
        AppendEnd(*shape);
        return shape;
    }
    // On failure the error goes to the sink when one is set, and the glyph is left empty rather
    // than dropped.
    if (!face.GlyphOutline(code, contours, error)) {
        if (report) report(error);
        AppendEnd(*shape);
        return shape;
    }

    // Whole pixels of a 16.16 coordinate (its integer part rounds toward minus
    // infinity), shifted by the builder's offset.
    const auto wholeX = [&](const FontOutlinePoint& p) { return (p.x >> 16) + m_offsetX; };
    const auto wholeY = [&](const FontOutlinePoint& p) { return (p.y >> 16) + m_offsetY; };
    // Maps face units onto the 1024-unit square. For example, 1000 on an EM square of 2048 becomes
    // 500. With an EM square of 0 values are left as they are.
    const auto scale = [&](int32_t v) {
        return m_emSquare != 0 ? MulDiv(v, kGlyphEmSquare, m_emSquare) : v;
    };
    auto& records = shape->m_records;
    const auto lineTo = [&](int32_t x, int32_t y) {
        // Deltas are taken from the pen, with y negated, which flips the outline's upward y axis.
        records.push_back(std::make_unique<CStraightEdgeRecord>(x - m_penX, m_penY - y));
        m_penX = x;
        m_penY = y;
    };

    bool firstContour = true;
    for (const FontOutlineContour& contour : contours) {
        const int32_t x0 = scale(wholeX(contour.start));
        const int32_t y0 = scale(wholeY(contour.start));
        auto move = std::make_unique<CStyleChangeRecord>();
        move->m_hasMoveTo = 1;
        move->m_moveX = x0;
        move->m_moveY = -y0;
        // Only the first contour selects fill style 1, and later contours go on using it.
        if (firstContour) {
            move->m_hasFillStyle1 = 1;
            move->m_fillStyle1 = 1;
            firstContour = false;
        }
        records.push_back(std::move(move));
        m_penX = x0;
        m_penY = y0;

        for (const FontOutlineCurve& curve : contour.curves) {
            const auto& pts = curve.points;
            if (curve.kind == FontOutlineCurve::Kind::Line) {
                for (const FontOutlinePoint& p : pts) {
                    const int32_t x = scale(wholeX(p)), y = scale(wholeY(p));
                    // A point equal to the pen would make a zero-length edge, so it is skipped.
                    if (x != m_penX || y != m_penY) lineTo(x, y);
                }
                continue;
            }
            // Splines, cubic ones included: each control point with the on-curve point
            // halfway to the next one, the last control point with the final point.
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                const int32_t cx = scale(wholeX(pts[i])), cy = scale(wholeY(pts[i]));
                int32_t ax = 0, ay = 0;
                if (i + 2 == pts.size()) {
                    ax = scale(wholeX(pts[i + 1]));
                    ay = scale(wholeY(pts[i + 1]));
                } else {
                    // The midpoint is taken in unscaled whole pixels, with division truncating
                    // toward zero, and only then scaled.
                    ax = scale((wholeX(pts[i]) + wholeX(pts[i + 1])) / 2);
                    ay = scale((wholeY(pts[i]) + wholeY(pts[i + 1])) / 2);
                }
                // A curve whose control and anchor both sit on the pen is skipped. The pen still
                // moves to the anchor, which here is the same point.
                const bool collapsed = cx == m_penX && cy == m_penY && ax == cx && ay == cy;
                if (!collapsed)
                    records.push_back(
                        std::make_unique<CCurvedEdgeRecord>(cx - m_penX, m_penY - cy, ax - cx, cy - ay));
                m_penX = ax;
                m_penY = ay;
            }
        }
        // Closes the contour with a straight edge back to its start, unless the pen is already
        // there.
        if (m_penX != x0 || m_penY != y0) lineTo(x0, y0);
    }
    AppendEnd(*shape);
    return shape;
}

void CDefineFont::AddToWriter(CSwfMovieWriter& writer) {
    writer.Add(MakeWriter());
    // Version 1 puts the name, flags and codes in a separate DefineFontInfo tag, which follows the
    // font.
    if (m_version == 1) writer.Add(m_fontInfo.MakeWriter());
}

std::unique_ptr<CSwfDefinitionTag> CDefineFont::MakeWriter() {
    // Marked as written on every call, whatever the version.
    m_written = 1;
    if (m_version == 1) {
        auto w = std::make_unique<CSwfDefineFont>();
        w->SetCharacterId(m_id);
        for (const auto& glyph : m_glyphs) w->AddGlyph(GlyphWriter(glyph));
        return w;
    }
    // Every version other than 1 is written as DefineFont2, with the name and flags inside the
    // tag.
    auto w = std::make_unique<CSwfDefineFont2>(m_name, Font2Encoding(*this), m_italic != 0, m_bold != 0);
    w->SetCharacterId(m_id);
    // Glyphs without a code, advance or bounds of their own (a damaged font) take 0.
    for (size_t i = 0; i < m_glyphs.size(); ++i)
        w->AddGlyph(GlyphWriter(m_glyphs[i]), i < m_codes.size() ? m_codes[i] : 0,
                    i < m_advances.size() ? m_advances[i] : 0,
                    i < m_glyphBounds.size() ? m_glyphBounds[i] : SwfRect{});
    w->SetMetrics(m_ascent, m_descent, m_leading);
    for (const auto& k : m_kerning)
        if (k)
            w->AddKerning(std::make_unique<CSwfKerning>(static_cast<uint16_t>(k->m_code1),
                                                        static_cast<uint16_t>(k->m_code2),
                                                        k->m_adjustment));
    return w;
}

}  // namespace kino::swf
