/*
 * Tests the static text model CDefineText and its writer: dependency collection, deep copying of
 * style and glyph records, layout through SetText against FakeFontSource, and the DefineText and
 * DefineText2 bytes. Helpers build records (Style, Glyphs), a one-line text with id 5
 * (TextWithRun) and the bytes a tag body starts with (Head). Tests then compare the body from
 * SplitTag(ModelTagBytes(...)) against Head followed by hand-written records. Writing fills in
 * all-zero bounds from the records, so tests that check exact header bytes set nonzero bounds
 * first.
 */
#include "swf/definetext.h"

#include <gtest/gtest.h>

#include "fakefonts.h"
#include "swf/definefont.h"
#include "swf/swfcodes.h"
#include "swf/swftextwriters.h"
#include "swfbytes.h"

using namespace kino::swf;
using namespace kino::swf::test;

namespace {

// Builds a style change record that sets only the font flag and id; every other field keeps its
// default.
std::unique_ptr<CTextStyleChangeRecord> Style(int32_t hasFont, int16_t fontId) {
    auto r = std::make_unique<CTextStyleChangeRecord>();
    r->m_hasFont = hasFont;
    r->m_fontId = fontId;
    return r;
}

// Builds a glyph run holding its own heap copy of each entry, in the given order.
std::unique_ptr<CTextGlyphRecord> Glyphs(std::initializer_list<CGlyphEntry> entries) {
    auto r = std::make_unique<CTextGlyphRecord>();
    for (const CGlyphEntry& e : entries) r->m_glyphs.push_back(std::make_unique<CGlyphEntry>(e));
    return r;
}

TEST(DefineTextTest, Defaults) {
    const CDefineText text;
    EXPECT_EQ(text.m_version, 1);
    EXPECT_EQ(text.m_bounds, SwfRect{});
    EXPECT_TRUE(text.m_records.empty());
    // Each record class carries its kind tag from construction, so code can switch on m_kind
    // without a cast.
    EXPECT_EQ(CTextGlyphRecord().m_kind, CTextRecord::kGlyphs);
    EXPECT_EQ(CTextStyleChangeRecord().m_kind, CTextRecord::kStyleChange);
}

TEST(DefineTextTest, DependsOnTheFontOfEveryStyleChangeThatSetsOne) {
    CDefineText text;
    text.m_records.push_back(Style(1, 5));
    text.m_records.push_back(Glyphs({{0, 200}}));
    text.m_records.push_back(Style(0, 9));  // font id left over, but no font set
    text.m_records.push_back(Style(1, 6));
    text.m_records.push_back(Style(1, 5));
    // ids already holds 1, so collection must append to it rather than replace it.
    std::vector<uint16_t> ids{1};
    EXPECT_EQ(text.CollectDependencies(ids), 3);
    // A font is listed once for each style change that sets one, in record order, so 5 appears
    // twice. The returned 3 counts only the appended ids.
    EXPECT_EQ(ids, (std::vector<uint16_t>{1, 5, 6, 5}));

    const CDefineText empty;
    // A text without records appends nothing and returns 0.
    EXPECT_EQ(empty.CollectDependencies(ids), 0);
}

TEST(DefineTextTest, CopyIsDeepAndKeepsRecordClasses) {
    CDefineText text;
    text.m_id = 12;
    text.m_version = 2;
    text.m_bounds = {0, 4000, 0, 480};
    text.m_matrix.m_translateX = 60;
    auto style = Style(1, 11);
    style->m_hasColor = 1;
    style->m_color = {1, 2, 3, 4};
    style->m_yOffset = 300;
    style->m_textHeight = 240;
    text.m_records.push_back(std::move(style));
    text.m_records.push_back(Glyphs({{3, 120}, {4, -7}}));

    // Copy construction must rebuild each record as its own class, which the dynamic_casts below
    // check.
    CDefineText copy(text);
    EXPECT_EQ(copy.m_id, 12);
    EXPECT_EQ(copy.m_version, 2);
    EXPECT_EQ(copy.m_bounds, text.m_bounds);
    EXPECT_EQ(copy.m_matrix.m_translateX, 60);
    ASSERT_EQ(copy.m_records.size(), 2u);
    const auto* s = dynamic_cast<const CTextStyleChangeRecord*>(copy.m_records[0].get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_fontId, 11);
    EXPECT_EQ(s->m_color, (SwfRgba{1, 2, 3, 4}));
    EXPECT_EQ(s->m_yOffset, 300);
    EXPECT_EQ(s->m_textHeight, 240);
    auto* g = dynamic_cast<CTextGlyphRecord*>(copy.m_records[1].get());
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->m_glyphs.size(), 2u);
    EXPECT_EQ(g->m_glyphs[1]->m_index, 4);
    EXPECT_EQ(g->m_glyphs[1]->m_advance, -7);

    // Changing and shrinking the copy's run must leave the original with two entries and a first
    // advance of 120.
    g->m_glyphs[0]->m_advance = 999;
    g->m_glyphs.pop_back();
    const auto& original = static_cast<const CTextGlyphRecord&>(*text.m_records[1]);
    ASSERT_EQ(original.m_glyphs.size(), 2u);
    EXPECT_EQ(original.m_glyphs[0]->m_advance, 120);

    // A glyph record assigned over another takes copies of the entries.
    CTextGlyphRecord assigned;
    assigned = original;
    ASSERT_EQ(assigned.m_glyphs.size(), 2u);
    EXPECT_NE(assigned.m_glyphs[0].get(), original.m_glyphs[0].get());
    EXPECT_EQ(assigned.m_glyphs[0]->m_index, 3);
}

// A font whose glyphs 0 and 1 are H and i.
CDefineFont FontWithHi() {
    // The SetText requests tie the second argument to weight 700 (bold) and the third to italic.
    CDefineFont font("Arial", 0, 1);
    font.m_id = 4;
    // Glyph index i has code m_codes[i], so H is glyph 0, i is glyph 1 and x has no glyph.
    font.m_fontInfo.m_codes = {'H', 'i'};
    return font;
}

TEST(SetText, LaysOutTheGlyphsTheFontHas) {
    FakeFontSource fonts;
    // One placement advance per input character, used as given: H gets 226 and i gets 71, while
    // x's 160 is dropped along with x.
    fonts.face.placement = {231 - 5, 71, 160};  // H kerned against i
    fonts.face.extentHeight = 358;
    fonts.face.metrics.macDescent = -68;
    // i starts left of its origin, so its A does not count.
    fonts.face.abc = {{'H', {20, 190, 21}}, {'i', {-3, 60, 14}}, {'x', {5, 50, 5}}};
    const CDefineFont font = FontWithHi();

    CDefineText text;
    text.m_bounds = {1, 2, 3, 4};
    int32_t height = 12;
    // height goes in as points and comes back as the laid-out height. The colour packs alpha in
    // the top byte and red in the low byte, as the style check below shows.
    text.SetText("Hix", font, height, 0x80332211, fonts);

    // 12 points at 96 dpi, times 20: the face is asked for 320 pixels, which are twips.
    EXPECT_EQ(fonts.requests, (std::vector<FakeFontSource::Request>{{"Arial", -320, 400, true}}));
    // The face's text extent height of 358 replaces the 12 points.
    EXPECT_EQ(height, 358);
    // (20 + 21 + 190) + (14 + 60) + (5 + 5 + 50), then x's A and C once more.
    EXPECT_EQ(text.m_bounds, (SwfRect{0, 375, 0, 358}));
    ASSERT_EQ(text.m_records.size(), 2u);
    const auto& style = dynamic_cast<const CTextStyleChangeRecord&>(*text.m_records[0]);
    EXPECT_EQ(style.m_hasFont, 1);
    EXPECT_EQ(style.m_hasColor, 1);
    EXPECT_EQ(style.m_hasYOffset, 1);
    EXPECT_EQ(style.m_hasXOffset, 0);
    EXPECT_EQ(style.m_fontId, 4);
    EXPECT_EQ(style.m_color, (SwfRgba{0x11, 0x22, 0x33, 0x80}));
    EXPECT_EQ(style.m_xOffset, 0);
    EXPECT_EQ(style.m_yOffset, 358 - 68);  // the baseline
    EXPECT_EQ(style.m_textHeight, 358);
    const auto& run = dynamic_cast<const CTextGlyphRecord&>(*text.m_records[1]);
    ASSERT_EQ(run.m_glyphs.size(), 2u);  // x has no glyph
    EXPECT_EQ(run.m_glyphs[0]->m_index, 0);
    // 226 comes from the placement table (231 - 5), not from the ABC widths.
    EXPECT_EQ(run.m_glyphs[0]->m_advance, 226);
    EXPECT_EQ(run.m_glyphs[1]->m_index, 1);
    EXPECT_EQ(run.m_glyphs[1]->m_advance, 71);

    // A bold font at 24 points asks for a bold face of 640 pixels.
    CDefineFont bold("Verdana", 1, 0);
    height = 24;
    // An empty string makes no glyphs but still asks for a face, so the width falls to 0 while the
    // height stays at the face's 358.
    text.SetText("", bold, height, 0, fonts);
    EXPECT_EQ(fonts.requests.back(), (FakeFontSource::Request{"Verdana", -640, 700, false}));
    EXPECT_EQ(text.m_bounds, (SwfRect{0, 0, 0, 358}));
}

// Builds a text with id 5 and one line: a style record that sets font 4, a colour with alpha 7 and
// y offset 290, then a run of the given entries. Version 2 makes it a DefineText2, and the nonzero
// bounds survive writing.
CDefineText TextWithRun(const std::vector<CGlyphEntry>& entries, int version = 1) {
    CDefineText text;
    text.m_id = 5;
    text.m_version = static_cast<uint8_t>(version);
    text.m_bounds = {0, 400, 0, 358};
    auto style = Style(1, 4);
    style->m_hasColor = 1;
    style->m_color = {0x11, 0x22, 0x33, 7};
    style->m_hasYOffset = 1;
    style->m_yOffset = 290;
    style->m_textHeight = 358;
    text.m_records.push_back(std::move(style));
    auto run = std::make_unique<CTextGlyphRecord>();
    for (const CGlyphEntry& e : entries) run->m_glyphs.push_back(std::make_unique<CGlyphEntry>(e));
    text.m_records.push_back(std::move(run));
    return text;
}

// Builds the expected body up to the records: id 5 as two little-endian bytes, the bounds as the
// RECT writer gives them, then the matrix.
Bytes Head(const SwfRect& bounds) {
    CSwfRect rect(bounds.xMin, bounds.xMax, bounds.yMin, bounds.yMax);
    Bytes head{5, 0};
    const Bytes r = RecordBytes(rect);
    head.insert(head.end(), r.begin(), r.end());
    head.insert(head.end(), {0x02, 0x00});  // the identity MATRIX
    return head;
}

TEST(DefineTextWriter, WritesStyleAndGlyphRecords) {
    CDefineText text = TextWithRun({{0, 231}, {1, 71}});
    TagParts tag = SplitTag(ModelTagBytes(text));
    EXPECT_EQ(tag.code, kTagDefineText);
    Bytes expected = Head(text.m_bounds);
    expected.insert(expected.end(), {
                                        1, 9,  // glyph bits (index 1), advance bits (231 and a sign)
                                        0x8E, 4, 0, 0x11, 0x22, 0x33, 0x22, 0x01, 0x66, 0x01,
                                        // 0, count 2, then 0 011100111, 1 001000111, padding
                                        0x02, 0x39, 0xE4, 0x70,
                                        0,  // end of records
                                    });
    EXPECT_EQ(tag.body, expected);
    // Writing the tag through ModelTagBytes sets m_written to 1.
    EXPECT_EQ(text.m_written, 1);

    // DefineText2 writes the colour with alpha 255 whatever alpha the text keeps.
    CDefineText text2 = TextWithRun({{0, 231}, {1, 71}}, 2);
    tag = SplitTag(ModelTagBytes(text2));
    EXPECT_EQ(tag.code, kTagDefineText2);
    // Alpha goes right after blue. The offset is Head, then the two width bytes, then six bytes:
    // the flags byte, two font id bytes, and the red, green and blue bytes.
    expected.insert(expected.begin() + static_cast<long>(Head(text.m_bounds).size()) + 2 + 6, 0xFF);
    EXPECT_EQ(tag.body, expected);
}

TEST(DefineTextWriter, WidthsCoverEveryEntry) {
    const struct {
        std::vector<CGlyphEntry> entries;
        // Expected glyph and advance bit widths, which are the two bytes right after Head.
        uint8_t glyphBits, advanceBits;
    } cases[] = {
        {{{0, 0}}, 0, 1},
        {{{3, 100}}, 2, 8},
        {{{0, -7}, {4, 2}}, 3, 17},  // -7 counts as 0xFFF9
        {{}, 0, 0},
    };
    // Worked example: {3, 100} needs 2 bits for index 3 and 7 + 1 sign bits = 8 for 100; {0, 0}
    // still takes one sign bit; -7 needs 16 + 1 = 17; an empty run gives 0 and 0.
    for (const auto& c : cases) {
        CDefineText text = TextWithRun(c.entries);
        const TagParts tag = SplitTag(ModelTagBytes(text));
        const size_t at = Head(text.m_bounds).size();
        // The two width bytes are written even when the run is empty.
        ASSERT_GT(tag.body.size(), at + 1);
        EXPECT_EQ(tag.body[at], c.glyphBits);
        EXPECT_EQ(tag.body[at + 1], c.advanceBits);
    }

    // An empty run writes nothing, since its first byte would end the records.
    CDefineText empty = TextWithRun({});
    const TagParts tag = SplitTag(ModelTagBytes(empty));
    // The style record here is 10 bytes: flags, font id (2), red, green, blue, y offset (2) and
    // height (2). One end byte follows it.
    const size_t styleEnd = Head(empty.m_bounds).size() + 2 + 10;
    ASSERT_EQ(tag.body.size(), styleEnd + 1);
    EXPECT_EQ(tag.body.back(), 0);
}

TEST(DefineTextWriter, LongRunsGoOutInRecordsOf127Glyphs) {
    CDefineText text;
    // Nonzero bounds stop writing from replacing them, so Head below matches the body.
    text.m_bounds = {0, 1, 0, 1};
    auto run = std::make_unique<CTextGlyphRecord>();
    for (int i = 0; i < 130; ++i) run->m_glyphs.push_back(std::make_unique<CGlyphEntry>(CGlyphEntry{1, 1}));
    text.m_records.push_back(std::move(run));
    const TagParts tag = SplitTag(ModelTagBytes(text));
    // Glyph and advance fields of 1 and 2 bits: 127 entries fill 381 bits, 48 bytes.
    const size_t at = Head(text.m_bounds).size();
    // The body is Head, 2 width bytes, a run header plus 48 bytes for 127 entries, a second header
    // plus 2 bytes for the 3 left over (9 bits), then the end byte.
    ASSERT_EQ(tag.body.size(), at + 2 + 1 + 48 + 1 + 2 + 1);
    // The first run header counts 127 glyphs, and the remaining 3 start a new record.
    EXPECT_EQ(tag.body[at + 2], 127);
    EXPECT_EQ(tag.body[at + 2 + 1 + 48], 3);
    EXPECT_EQ(tag.body.back(), 0);
}

TEST(ComputeBounds, FollowsTheRecordsWhenNoBoundsAreSet) {
    // Builds a style record at the given offsets; the x offset flag is set only when x is nonzero.
    const auto styleAt = [](int16_t x, int16_t y, int16_t h) {
        auto s = std::make_unique<CTextStyleChangeRecord>();
        s->m_hasXOffset = x != 0;
        s->m_xOffset = x;
        s->m_hasYOffset = 1;
        s->m_yOffset = y;
        s->m_textHeight = h;
        return s;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::vector<int32_t>>> lines;  // y offset, advances
        int16_t x;
        SwfRect bounds;
    };
    const Case cases[] = {
        {"one line", {{290, {231, 71}}}, 0, {0, 302, 0, 358}},
        {"x offset", {{290, {231, 71}}}, 100, {0, 402, 0, 358}},
        // The second line sits 400 below the first; 690 spans two heights.
        {"two lines", {{290, {231, 71}}, {400, {500}}}, 0, {0, 500, 0, 716}},
    };
    // Worked example: one line spans 231 + 71 = 302 wide and 358 high, and an x offset of 100
    // moves the right edge to 402.
    for (const Case& c : cases) {
        CDefineText text;
        for (const auto& [y, advances] : c.lines) {
            // Each line gets a style record with its y offset and height 358, then a run of glyph
            // 0 with the given advances.
            text.m_records.push_back(styleAt(c.x, static_cast<int16_t>(y), 358));
            auto run = std::make_unique<CTextGlyphRecord>();
            for (int32_t a : advances) run->m_glyphs.push_back(std::make_unique<CGlyphEntry>(CGlyphEntry{0, a}));
            text.m_records.push_back(std::move(run));
        }
        // The returned writer is discarded: MakeWriter is called only for the bounds it computes
        // into m_bounds.
        text.MakeWriter();
        EXPECT_EQ(text.m_bounds, c.bounds) << c.what;
    }

    // Any bound set keeps them all.
    CDefineText kept = TextWithRun({{0, 5000}});
    // Only yMax is nonzero, yet all four bounds are kept even though the 5000 advance would widen
    // them.
    kept.m_bounds = {0, 0, 0, 1};
    kept.MakeWriter();
    EXPECT_EQ(kept.m_bounds, (SwfRect{0, 0, 0, 1}));
}

}  // namespace
