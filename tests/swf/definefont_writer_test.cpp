#include <gtest/gtest.h>

#include "swf/definefont.h"
#include "swf/shaperecord.h"
#include "swf/swfcodes.h"
#include "swf/swffontwriters.h"
#include "swf/swfmoviewriter.h"
#include "swf/swfshapewriters.h"
#include "swfbytes.h"

using namespace kino::swf;
using namespace kino::swf::test;

namespace {

// A glyph of vertical edges; an edge of 100 twips takes 2 bytes, one of 20000 takes 3,
// and the bit-count byte and the end record one byte each.
std::unique_ptr<CShape> Glyph(std::initializer_list<int32_t> edges) {
    auto glyph = std::make_unique<CShape>();
    for (const int32_t dy : edges) glyph->m_records.push_back(std::make_unique<CStraightEdgeRecord>(0, dy));
    glyph->m_records.push_back(std::make_unique<CShapeRecord>());
    return glyph;
}

// A glyph as the font writes it: one fill-index bit, no line-index bits.
Bytes GlyphBytes(const CShape& glyph) {
    auto w = glyph.MakeWriter();
    w->SetNumFillBits(1);
    return RecordBytes(*w);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes RectBytes(const SwfRect& r) {
    CSwfRect rect(r.xMin, r.xMax, r.yMin, r.yMax);
    return RecordBytes(rect);
}

TEST(DefineFontWriter, OffsetTableCountsFromItsOwnStart) {
    CDefineFont font;
    font.m_id = 9;
    font.m_glyphs.push_back(Glyph({100, 100, 100, 100}));
    font.m_glyphs.push_back(Glyph({100, 100, 20000, 20000}));
    font.m_glyphs.push_back(Glyph({100, 100, 20000}));
    const Bytes g0 = GlyphBytes(*font.m_glyphs[0]);
    const Bytes g1 = GlyphBytes(*font.m_glyphs[1]);
    const Bytes g2 = GlyphBytes(*font.m_glyphs[2]);
    ASSERT_EQ(g0.size(), 10u);
    ASSERT_EQ(g1.size(), 12u);
    ASSERT_EQ(g2.size(), 9u);
    EXPECT_EQ(g0[0], 0x10);  // one fill bit, no line bits

    const TagParts tag = SplitTag(ModelTagBytes(font));
    EXPECT_EQ(tag.code, kTagDefineFont);
    EXPECT_EQ(tag.body, Concat({{9, 0, 6, 0, 16, 0, 28, 0}, g0, g1, g2}));
    EXPECT_EQ(font.m_written, 1);
}

TEST(DefineFontWriter, VersionOneGoesOutWithItsFontInfo) {
    CDefineFont font("Arial", 0, 0);
    font.m_id = 4;
    font.m_glyphs.push_back(Glyph({}));
    font.m_glyphs.push_back(Glyph({}));
    font.m_fontInfo.m_fontId = 4;
    font.m_fontInfo.m_name = "Arial";
    font.m_fontInfo.m_codes = {'H', 0x100 | 0xE9};

    CSwfMovieWriter movie;
    font.AddToWriter(movie);
    EXPECT_EQ(movie.TagCount(), 2);
    const Bytes file = movie.WriteToBytes(2000, 2000, 12);
    // DefineFont (tag 10: 2 glyphs of 2 bytes behind a 4-byte table), then DefineFontInfo
    // (tag 13, 11 bytes) with only the low byte of each code, then the End tag.
    const Bytes expected = {0x8A, 0x02, 4, 0, 4, 0, 6, 0, 0x10, 0x00, 0x10, 0x00,
                            0x4B, 0x03, 4, 0, 5, 'A', 'r', 'i', 'a', 'l', 0x08, 'H', 0xE9, 0, 0};
    ASSERT_GE(file.size(), expected.size());
    EXPECT_EQ(Bytes(file.end() - static_cast<long>(expected.size()), file.end()), expected);
}

TEST(DefineFontInfoWriter, FlagsNameTheEncodingShiftJisFirst) {
    const struct {
        uint8_t shiftJis, unicode, ansi, italic, bold, flags;
    } cases[] = {
        {0, 0, 1, 0, 0, 0x08},  // ANSI
        {0, 1, 1, 0, 0, 0x20},  // Unicode wins over ANSI
        {1, 1, 1, 0, 0, 0x10},  // Shift-JIS wins over both
        {0, 0, 0, 1, 0, 0x04},  // no encoding, italic
        {0, 0, 1, 0, 1, 0x0A},  // ANSI, bold
    };
    for (const auto& c : cases) {
        CDefineFontInfo info;
        info.m_fontId = 300;
        info.m_name = "Tahoma";
        info.m_shiftJis = c.shiftJis;
        info.m_unicode = c.unicode;
        info.m_ansi = c.ansi;
        info.m_italic = c.italic;
        info.m_bold = c.bold;
        info.m_codes = {'a'};
        const TagParts tag = SplitTag(ModelTagBytes(info));
        EXPECT_EQ(tag.code, kTagDefineFontInfo);
        EXPECT_EQ(tag.body, (Bytes{0x2C, 0x01, 6, 'T', 'a', 'h', 'o', 'm', 'a', c.flags, 'a'}))
            << int(c.flags);
    }
}

TEST(DefineFont2Writer, WritesGlyphsCodesAndLayout) {
    CDefineFont font;
    font.m_version = 2;
    font.m_id = 0x0102;
    font.m_name = "Ab";
    font.m_italic = 1;
    font.m_glyphs.push_back(Glyph({}));
    font.m_glyphs.push_back(Glyph({100}));
    font.m_codes = {'a', 0x100 | 0xE9};
    font.m_advances = {512, -3};
    font.m_glyphBounds = {{0, 10, 0, 20}, {-5, 6, -7, 8}};
    font.m_ascent = 900;
    font.m_descent = 200;
    font.m_leading = 30;
    font.m_kerning.push_back(std::make_unique<CKerningRecord>(CKerningRecord{'a', 'b', -40}));

    const Bytes g0 = GlyphBytes(*font.m_glyphs[0]);
    const Bytes g1 = GlyphBytes(*font.m_glyphs[1]);
    ASSERT_EQ(g0.size(), 2u);
    ASSERT_EQ(g1.size(), 4u);
    const TagParts tag = SplitTag(ModelTagBytes(font));
    EXPECT_EQ(tag.code, kTagDefineFont2);
    EXPECT_EQ(tag.body, Concat({
                            {0x02, 0x01},
                            {0x92},  // HasLayout, ANSI, italic
                            {0, 2, 'A', 'b'},
                            {2, 0},                    // glyph count
                            {6, 0, 8, 0},              // 2 × 2 + 2 + offset in the body
                            {12, 0},                   // code table after the 6 body bytes
                            g0, g1,
                            {'a', 0xE9},               // low bytes
                            {0x84, 0x03, 200, 0, 30, 0},  // ascent, descent, leading
                            {0x00, 0x02, 0xFD, 0xFF},  // advances
                            RectBytes({0, 10, 0, 20}),
                            RectBytes({-5, 6, -7, 8}),
                            {1, 0, 'a', 'b', 0xD8, 0xFF},  // one kerning pair
                        }));
    EXPECT_EQ(font.m_written, 1);

    // A version-2 font goes out alone.
    CSwfMovieWriter movie;
    font.AddToWriter(movie);
    EXPECT_EQ(movie.TagCount(), 1);
}

TEST(DefineFont2Writer, FlagsFollowTheEncodingAnsiFirst) {
    const struct {
        uint8_t ansi, unicode, shiftJis, italic, bold, flags;
    } cases[] = {
        {1, 1, 1, 0, 0, 0x90},  // ANSI: 1, 0, 0, 1, 0, 0, 0, 0
        {0, 1, 1, 0, 0, 0xA0},  // Unicode wins over Shift-JIS
        {0, 0, 1, 0, 1, 0xC1},  // Shift-JIS, bold
        {0, 0, 0, 1, 1, 0x83},  // none, italic and bold
    };
    for (const auto& c : cases) {
        CDefineFont font;
        font.m_version = 2;
        font.m_name = "";
        font.m_ansi = c.ansi;
        font.m_unicode = c.unicode;
        font.m_shiftJis = c.shiftJis;
        font.m_italic = c.italic;
        font.m_bold = c.bold;
        const TagParts tag = SplitTag(ModelTagBytes(font));
        ASSERT_GE(tag.body.size(), 3u);
        EXPECT_EQ(tag.body[2], c.flags) << int(c.flags);
        // No glyphs: the code table follows the count at once.
        EXPECT_EQ(Bytes(tag.body.begin() + 3, tag.body.begin() + 8), (Bytes{0, 0, 0, 0, 2}));
    }
}

}  // namespace
