/*
 * Lays out and writes static text. SetText measures the text with a platform face of the font and
 * builds one style change and one glyph run. ComputeBounds fills in bounds that are still all
 * zero, using the records' offsets and advances, and MakeWriter calls it before making the
 * DefineText writer. Records are owned through unique_ptr and copied with Clone, so copies never
 * share records. Sums are taken in int64_t and clamped back into int32_t.
 */
#include "swf/definetext.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <utility>

#include "swf/definefont.h"
#include "swf/fontsource.h"
#include "swf/swfmoviewriter.h"
#include "swf/swftextwriters.h"

namespace kino::swf {

namespace {

// Clamps a 64-bit sum into int32_t range; for example, 3000000000 becomes 2147483647.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Widens before taking the absolute value, so INT32_MIN gives 2147483648 instead of overflowing.
int64_t Magnitude(int32_t v) { return std::abs(int64_t{v}); }

}  // namespace

CTextGlyphRecord::CTextGlyphRecord(const CTextGlyphRecord& other) : CTextRecord(other) {
    m_glyphs.reserve(other.m_glyphs.size());
    for (const auto& entry : other.m_glyphs)
        m_glyphs.push_back(entry ? std::make_unique<CGlyphEntry>(*entry) : nullptr);
}

CTextGlyphRecord& CTextGlyphRecord::operator=(const CTextGlyphRecord& other) {
    if (this != &other) {
        // The copy is made first, so a failed allocation leaves this record untouched. m_kind is
        // the only base field.
        CTextGlyphRecord copy(other);
        m_kind = copy.m_kind;
        m_glyphs = std::move(copy.m_glyphs);
    }
    return *this;
}

std::unique_ptr<CTextRecord> CTextGlyphRecord::Clone() const {
    return std::make_unique<CTextGlyphRecord>(*this);
}

std::unique_ptr<CSwfTextRecord> CTextGlyphRecord::MakeWriter() const {
    auto w = std::make_unique<CSwfGlyphRecord>();
    for (const auto& entry : m_glyphs)
        if (entry) w->AddGlyph(static_cast<uint32_t>(entry->m_index), entry->m_advance);
    return w;
}

std::unique_ptr<CTextRecord> CTextStyleChangeRecord::Clone() const {
    return std::make_unique<CTextStyleChangeRecord>(*this);
}

std::unique_ptr<CSwfTextRecord> CTextStyleChangeRecord::MakeWriter() const {
    auto w = std::make_unique<CSwfTextStyle>();
    // The font id and height are cast to 16 unsigned bits, so an id of -1 goes out as 0xFFFF.
    if (m_hasFont) w->SetFont(static_cast<uint16_t>(m_fontId), static_cast<uint16_t>(m_textHeight));
    // Alpha is not passed to the writer.
    if (m_hasColor) w->SetColor(m_color.r, m_color.g, m_color.b);
    if (m_hasXOffset) w->SetXOffset(m_xOffset);
    if (m_hasYOffset) w->SetYOffset(m_yOffset);
    return w;
}

CDefineText::CDefineText(const CDefineText& other)
    : CDefineObject(other),
      m_version(other.m_version),
      m_bounds(other.m_bounds),
      m_matrix(other.m_matrix) {
    m_records.reserve(other.m_records.size());
    for (const auto& record : other.m_records)
        if (record) m_records.push_back(record->Clone());
}

CDefineText& CDefineText::operator=(const CDefineText& other) {
    // Follows the same copy-then-move pattern as CSoundInfo's assignment.
    if (this != &other) *this = CDefineText(other);
    return *this;
}

int CDefineText::CollectDependencies(std::vector<uint16_t>& ids) const {
    // The count comes from the size difference, so ids already in the vector are not counted.
    const size_t before = ids.size();
    for (const auto& record : m_records) {
        const auto* change = dynamic_cast<const CTextStyleChangeRecord*>(record.get());
        if (change != nullptr && change->m_hasFont != 0)
            ids.push_back(static_cast<uint16_t>(change->m_fontId));
    }
    return static_cast<int>(ids.size() - before);
}

}  // namespace kino::swf

namespace kino::swf {

void CDefineText::SetText(std::string_view text, const CDefineFont& font, int32_t& height,
                          uint32_t rgba, CFontSource& fonts) {
    // Measured at 20 times the point size in pixels, so that lengths come out in twips.
    const int32_t pixels = MulDiv(Saturate(int64_t{height} * 20), fonts.PixelsPerInchY(), 72);
    // Weight is 700 for bold and 400 otherwise; the pixel size is passed negated.
    const auto face = fonts.CreateFace(font.m_name, -pixels, font.m_bold ? 700 : 400, font.m_italic != 0);
    // Without a face, every advance, extent and descent stays 0. The bounds then come out all
    // zero, and MakeWriter later computes them from the records.
    std::vector<int32_t> advances(text.size(), 0);
    int32_t extentWidth = 0, extentHeight = 0, macDescent = 0;
    int64_t xMax = 0;
    if (face) {
        macDescent = face->Metrics().macDescent;
        advances = face->PlacementAdvances(text);
        // Forces exactly one advance per byte of text: missing ones become 0 and any surplus is
        // dropped.
        advances.resize(text.size(), 0);
        face->TextExtent(text, extentWidth, extentHeight);
        // Each code asked once, however long the text.
        std::array<FontAbcWidths, 256> widths{};
        std::array<bool, 256> known{};
        FontAbcWidths abc;
        for (const char ch : text) {
            const auto code = static_cast<uint8_t>(ch);
            if (!known[code]) {
                widths[code] = face->Abc(code);
                known[code] = true;
            }
            abc = widths[code];
            // Example: a=2, b=10, c=-1 adds 2+1+10 = 13; a=-3, b=10, c=1 adds 0+1+10 = 11.
            xMax += (abc.a > 0 ? Magnitude(abc.a) : 0) + Magnitude(abc.c) + abc.b;
        }
        // After the loop, abc holds the last character's widths, and its |a|+|c| is added once
        // more. For example, a=-3 and c=1 add 4.
        if (!text.empty()) xMax += Magnitude(abc.a) + Magnitude(abc.c);
    }
    // Returns the measured extent height, which is in twips because the face was made at 20 times
    // the size.
    height = extentHeight;
    m_bounds = {0, Saturate(xMax), 0, extentHeight};

    m_records.clear();
    auto style = std::make_unique<CTextStyleChangeRecord>();
    style->m_hasFont = 1;
    style->m_hasColor = 1;
    style->m_hasYOffset = 1;
    style->m_hasXOffset = 0;
    style->m_fontId = font.m_id;
    style->m_color = SwfRgba::FromPacked(rgba);
    style->m_xOffset = 0;
    // The baseline: the cell height less the part below the baseline.
    style->m_yOffset = static_cast<int16_t>(Saturate(int64_t{extentHeight} + macDescent));
    style->m_textHeight = static_cast<int16_t>(extentHeight);
    m_records.push_back(std::move(style));

    auto run = std::make_unique<CTextGlyphRecord>();
    for (size_t i = 0; i < text.size(); ++i) {
        // A character without a glyph is skipped together with its advance, so the glyphs after it
        // sit further left by that width.
        const int32_t index = font.FindGlyph(static_cast<uint8_t>(text[i]));
        if (index == -1) continue;
        auto entry = std::make_unique<CGlyphEntry>();
        entry->m_index = index;
        entry->m_advance = advances[i];
        run->m_glyphs.push_back(std::move(entry));
    }
    m_records.push_back(std::move(run));
}

void CDefineText::ComputeBounds() {
    // Bounds are kept as they are if any of the four is nonzero.
    if (!(m_bounds == SwfRect{})) return;
    int64_t x = 0, y = 0, xMax = 0, yMax = 0;
    for (const auto& record : m_records) {
        if (const auto* change = dynamic_cast<const CTextStyleChangeRecord*>(record.get())) {
            // Offsets are summed across style changes here.
            x += change->m_xOffset;
            y += change->m_yOffset;
            // A line lower than one text height reaches down to a whole number of heights.
            const int64_t h = change->m_textHeight;
            int64_t candidate = h;
            // Example: h=240 and y=500 give 240*((500+239)/240) = 720. With y at most h, the
            // candidate is h itself.
            if (h > 0 && y > h) candidate = h * ((y + h - 1) / h);
            yMax = std::max(yMax, candidate);
        } else if (const auto* run = dynamic_cast<const CTextGlyphRecord*>(record.get())) {
            // Each run is measured from the summed x offset; the run's advances do not move x for
            // later runs.
            int64_t end = x;
            for (const auto& entry : run->m_glyphs)
                if (entry) end += entry->m_advance;
            xMax = std::max(xMax, end);
        }
    }
    // The minimum x and y are always 0.
    m_bounds = {0, Saturate(xMax), 0, Saturate(yMax)};
}

void CDefineText::AddToWriter(CSwfMovieWriter& writer) { writer.Add(MakeWriter()); }

std::unique_ptr<CSwfDefineText> CDefineText::MakeWriter() {
    // The computed bounds are stored in m_bounds, so later writes reuse them instead of
    // recomputing.
    ComputeBounds();
    auto w = std::make_unique<CSwfDefineText>(m_version, m_bounds, m_matrix.Record());
    w->SetCharacterId(m_id);
    for (const auto& record : m_records)
        if (record) w->AddRecord(record->MakeWriter());
    m_written = 1;
    return w;
}

}  // namespace kino::swf
