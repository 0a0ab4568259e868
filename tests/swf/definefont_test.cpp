/*
 * Tests CDefineFont as a model: its defaults and face constructor, deep copying of owned glyphs
 * and kerning records, and building glyph shapes from font outlines. FakeFontSource supplies
 * faces, metrics and per-code outlines and records each request and outline call, so tests can
 * check what was asked for. BuildGlyph turns one code's contours into a CShape of style-change,
 * edge and end records scaled to the EM square. BuildGlyphs calls it for each new code, fills
 * m_fontInfo and reads metrics first. Describe reduces a glyph to short strings so outlines
 * compare as text, and MulDiv's rounding is checked on its own.
 */
#include "swf/definefont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakefonts.h"
#include "swf/shaperecord.h"

using namespace kino::swf;
using namespace kino::swf::test;

namespace {

// A glyph's records in words: "move x,y fill", "move x,y", "line dx,dy",
// "curve cdx,cdy adx,ady" and "end".
std::vector<std::string> Describe(const CShape& glyph) {
    // Walks the records in order and tells their kinds apart by dynamic_cast, so each line
    // reflects the record's real type.
    std::vector<std::string> out;
    const auto pair = [](int32_t a, int32_t b) { return std::to_string(a) + "," + std::to_string(b); };
    for (const auto& r : glyph.m_records) {
        if (const auto* m = dynamic_cast<const CStyleChangeRecord*>(r.get())) {
            std::string text = "move " + pair(m->m_moveX, m->m_moveY);
            if (m->m_hasFillStyle1) text += " fill" + std::to_string(m->m_fillStyle1);
            // A style change that is anything but a plain move, with or without fill style 1, gets
            // a trailing " ?" so stray flags show up in the expected text.
            if (!m->m_hasMoveTo || m->m_hasFillStyle0 || m->m_hasLineStyle || m->m_newStyles) text += " ?";
            out.push_back(text);
        } else if (const auto* l = dynamic_cast<const CStraightEdgeRecord*>(r.get())) {
            out.push_back("line " + pair(l->m_dx, l->m_dy));
        } else if (const auto* c = dynamic_cast<const CCurvedEdgeRecord*>(r.get())) {
            out.push_back("curve " + pair(c->m_controlDx, c->m_controlDy) + " " +
                          pair(c->m_anchorDx, c->m_anchorDy));
        } else {
            // A plain record that is not the end kind becomes "?", so an unexpected record fails
            // the comparison instead of vanishing.
            out.push_back(r->m_kind == kShapeRecordEnd ? "end" : "?");
        }
    }
    return out;
}

// A glyph that draws nothing still holds its end record, so its description is this single line.
const std::vector<std::string> kEndOnly{"end"};

// Two contours that use every rule of the outline conversion. Whole pixels unless a
// fraction is given; the EM square of 2048 halves every coordinate.
std::vector<FontOutlineContour> SampleOutline() {
    return {
        {Px(100, 200),
         {Line({Px(100, 200), Px(300, 200)}),  // the first point is the pen: no edge
          QSpline({Px(300, 400), Px(101, 401), Px(100, 200)})}},
        // -0.5 has the integer part -1, which scales to -0.5 and rounds away to -1.
        {Px(-1, 0, 32768),
         {QSpline({Px(-1, 0, 32768), Px(-1, 0, 32768)}),  // on the pen: no curve
          Line({Px(-10, 0)})}},
    };
}

// Pins the defaults: id -1, version 1, ANSI only and the name Arial, with m_fontInfo holding the
// same id and encoding flags.
TEST(DefineFontTest, DefaultsAndFaceConstructor) {
    const CDefineFont plain;
    EXPECT_EQ(plain.m_id, -1);
    EXPECT_EQ(plain.m_version, 1);
    EXPECT_EQ(plain.m_ansi, 1);
    EXPECT_EQ(plain.m_unicode, 0);
    EXPECT_EQ(plain.m_shiftJis, 0);
    EXPECT_EQ(plain.m_name, "Arial");
    EXPECT_EQ(plain.m_fontInfo.m_fontId, -1);
    EXPECT_EQ(plain.m_fontInfo.m_ansi, 1);
    EXPECT_EQ(plain.m_fontInfo.m_shiftJis, 0);

    // The face constructor turns the encoding over to Shift-JIS alone.
    const CDefineFont face("Verdana", 1, 0);
    // The arguments are name, bold and italic, as the two faces show; either way the encoding
    // becomes Shift-JIS only and wide codes stay off.
    EXPECT_EQ(face.m_version, 1);
    EXPECT_EQ(face.m_name, "Verdana");
    EXPECT_EQ(face.m_shiftJis, 1);
    EXPECT_EQ(face.m_ansi, 0);
    EXPECT_EQ(face.m_unicode, 0);
    EXPECT_EQ(face.m_wideCodes, 0);
    EXPECT_EQ(face.m_bold, 1);
    EXPECT_EQ(face.m_italic, 0);
    const CDefineFont italic("Verdana", 0, 1);
    EXPECT_EQ(italic.m_bold, 0);
    EXPECT_EQ(italic.m_italic, 1);
}

// Every field set below must reach the copy, not only the owned glyphs and kerning records.
TEST(DefineFontTest, CopyIsDeepAndComplete) {
    CDefineFont font("Tahoma", 0, 1);
    font.m_id = 41;
    font.m_written = 1;
    font.m_version = 2;
    font.m_extraFlag1 = 7;
    font.m_extraFlag3 = 9;
    font.m_codes = {'a', 'b'};
    font.m_advances = {512, -3};
    font.m_glyphBounds = {{1, 2, 3, 4}, {-5, 6, -7, 8}};
    font.m_ascent = 900;
    font.m_descent = 200;
    font.m_leading = 30;
    font.m_emSquare = 2048;
    font.m_penX = 11;
    font.m_offsetY = -12;
    font.m_extraValues = {0xDEADBEEF, 5};
    font.m_extraShort = -2;
    font.m_fontInfo.m_codes = {'a'};
    font.m_fontInfo.m_name = "Tahoma";
    auto glyph = std::make_unique<CShape>();
    glyph->m_records.push_back(std::make_unique<CStraightEdgeRecord>(10, 20));
    glyph->m_records.push_back(std::make_unique<CShapeRecord>());
    font.m_glyphs.push_back(std::move(glyph));
    font.m_kerning.push_back(std::make_unique<CKerningRecord>(CKerningRecord{'a', 'b', -40}));

    CDefineFont copy(font);
    EXPECT_EQ(copy.m_id, 41);
    EXPECT_EQ(copy.m_written, 1);
    EXPECT_EQ(copy.m_version, 2);
    EXPECT_EQ(copy.m_italic, 1);
    EXPECT_EQ(copy.m_extraFlag1, 7);
    EXPECT_EQ(copy.m_extraFlag3, 9);
    EXPECT_EQ(copy.m_name, "Tahoma");
    EXPECT_EQ(copy.m_codes, font.m_codes);
    EXPECT_EQ(copy.m_advances, font.m_advances);
    EXPECT_EQ(copy.m_glyphBounds, font.m_glyphBounds);
    EXPECT_EQ(copy.m_ascent, 900);
    EXPECT_EQ(copy.m_descent, 200);
    EXPECT_EQ(copy.m_leading, 30);
    EXPECT_EQ(copy.m_emSquare, 2048);
    EXPECT_EQ(copy.m_penX, 11);
    EXPECT_EQ(copy.m_offsetY, -12);
    EXPECT_EQ(copy.m_extraValues, font.m_extraValues);
    EXPECT_EQ(copy.m_extraShort, -2);
    EXPECT_EQ(copy.m_fontInfo.m_codes, font.m_fontInfo.m_codes);
    EXPECT_EQ(copy.m_fontInfo.m_name, "Tahoma");

    ASSERT_EQ(copy.m_glyphs.size(), 1u);
    // Distinct pointers show the glyph was cloned rather than shared; the checks after it show the
    // clone kept the straight edge's type and values.
    ASSERT_NE(copy.m_glyphs[0].get(), font.m_glyphs[0].get());
    ASSERT_EQ(copy.m_glyphs[0]->m_records.size(), 2u);
    const auto* edge =
        dynamic_cast<const CStraightEdgeRecord*>(copy.m_glyphs[0]->m_records[0].get());
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->m_dx, 10);
    EXPECT_EQ(edge->m_dy, 20);
    ASSERT_EQ(copy.m_kerning.size(), 1u);
    ASSERT_NE(copy.m_kerning[0].get(), font.m_kerning[0].get());
    EXPECT_EQ(copy.m_kerning[0]->m_adjustment, -40);

    // Changing the copy leaves the original alone.
    copy.m_glyphs[0]->m_records.clear();
    // Edits through the copy at both the glyph and kerning level must leave the original
    // unchanged.
    copy.m_kerning[0]->m_code1 = 'z';
    EXPECT_EQ(font.m_glyphs[0]->m_records.size(), 2u);
    EXPECT_EQ(font.m_kerning[0]->m_code1, 'a');

    // Assignment copies as deeply.
    CDefineFont assigned;
    // Assignment into a default font must give the same deep result as the copy constructor.
    assigned = font;
    ASSERT_EQ(assigned.m_glyphs.size(), 1u);
    EXPECT_NE(assigned.m_glyphs[0].get(), font.m_glyphs[0].get());
    EXPECT_EQ(assigned.m_name, "Tahoma");
}

// The EM square of 2048 halves each pixel and y is flipped: the pen at (100,200) becomes move
// 50,-100, and the line to (300,200) gives dx 200 / 2 = 100, each edge relative to the point
// before.
TEST(BuildGlyph, TurnsContoursIntoEdgesOnTheEmSquare) {
    FakeFontSource fonts;
    const auto face = fonts.CreateFace("Arial", -1648, 400, false);
    fonts.face.outlines['o'] = SampleOutline();
    CDefineFont font;
    font.m_emSquare = 2048;
    // Each contour starts with a move to its first point using fill style 1; a curve that ends on
    // its own pen point is left out, and only a contour that does not end where it began gets a
    // closing line.
    const auto glyph = font.BuildGlyph(*face, 'o');
    EXPECT_EQ(Describe(*glyph), (std::vector<std::string>{
                                    "move 50,-100 fill1",
                                    "line 100,0",
                                    // control (300,400), anchor halfway to (101,401): (200,400)
                                    "curve 0,-100 -50,0",
                                    // control (101,401) scales to (51,201); anchor the end
                                    "curve -49,-1 -1,101",
                                    // back at the start: no closing edge
                                    "move -1,0",
                                    "line -4,0",
                                    "line 4,0",  // closes the contour
                                    "end",
                                }));
    // penX and penY keep the last contour's start after scaling: -0.5 rounds away to -1, so the
    // line to -10 px (-5) is the -4 edge, and 4 closes it.
    EXPECT_EQ(font.m_penX, -1);
    EXPECT_EQ(font.m_penY, 0);

    // Without an EM square the coordinates stay in pixels.
    CDefineFont unscaled;
    // m_emSquare defaults to 0, which leaves coordinates unscaled while y is still flipped:
    // (100,200) gives 100,-200.
    EXPECT_EQ(Describe(*unscaled.BuildGlyph(*face, 'o'))[0], "move 100,-200 fill1");
}

// Three ways to an empty glyph: a space is skipped before any outline is asked for, an empty
// outline has nothing to convert, and a missing outline also makes a report.
TEST(BuildGlyph, GlyphsThatDrawNothingHoldTheEndRecordOnly) {
    FakeFontSource fonts;
    const auto face = fonts.CreateFace("Arial", -1648, 400, false);
    fonts.face.outlines['-'] = {};  // an empty outline
    CDefineFont font;
    font.m_emSquare = 2048;
    std::vector<std::string> reports;
    const auto report = [&](const std::string& text) { reports.push_back(text); };

    EXPECT_EQ(Describe(*font.BuildGlyph(*face, ' ', report)), kEndOnly);
    EXPECT_TRUE(fonts.outlineCalls.empty());  // a space is never asked for
    EXPECT_EQ(Describe(*font.BuildGlyph(*face, '-', report)), kEndOnly);
    EXPECT_TRUE(reports.empty());

    // An outline the platform cannot give is reported with its reason.
    EXPECT_EQ(Describe(*font.BuildGlyph(*face, 'x', report)), kEndOnly);
    // The report names the code in decimal; 'x' is 120.
    EXPECT_EQ(reports, std::vector<std::string>{"no outline for 120"});
}

// Codes already in m_fontInfo.m_codes are skipped, so "aa" yields one glyph and the second call
// adds only b, space and 0xE9, in string order.
TEST(BuildGlyphs, AddsOneGlyphPerNewCodeAndNamesTheFont) {
    FakeFontSource fonts;
    fonts.face.outlines['a'] = SampleOutline();
    fonts.face.outlines['b'] = SampleOutline();
    fonts.face.outlines[0xE9] = SampleOutline();
    CDefineFont font("Arial", 1, 0);
    font.m_id = 7;

    font.BuildGlyphs("aa", fonts);
    EXPECT_EQ(font.m_glyphs.size(), 1u);
    font.BuildGlyphs("ab \xE9", fonts);
    ASSERT_EQ(font.m_glyphs.size(), 4u);
    EXPECT_EQ(font.m_fontInfo.m_codes, (std::vector<uint16_t>{'a', 'b', ' ', 0xE9}));
    EXPECT_EQ(fonts.outlineCalls, (std::vector<uint8_t>{'a', 'b', 0xE9}));
    // The space, glyph 2, holds only the end record, while 0xE9 at index 3 is converted from its
    // outline.
    EXPECT_EQ(Describe(*font.m_glyphs[2]), kEndOnly);
    EXPECT_EQ(Describe(*font.m_glyphs[3])[0], "move 50,-100 fill1");
    // FindGlyph gives a code's index in the code list, or -1 when the code is absent.
    EXPECT_EQ(font.FindGlyph(0xE9), 3);
    EXPECT_EQ(font.FindGlyph('c'), -1);
    EXPECT_EQ(font.m_fontInfo.m_fontId, 7);
    EXPECT_EQ(font.m_fontInfo.m_name, "Arial");
    EXPECT_EQ(font.m_emSquare, 2048);
    EXPECT_EQ(font.m_ascent, 290);

    // Each call reads the metrics at 12 points (320 pixels at 96 dpi), then the outlines
    // at the height 400 - EM square, in the font's weight and slant.
    const FakeFontSource::Request metrics{"Arial", -320, 700, false};
    const FakeFontSource::Request outlines{"Arial", 400 - 2048, 700, false};
    EXPECT_EQ(fonts.requests, (std::vector<FakeFontSource::Request>{metrics, outlines, metrics, outlines}));

    // Codes match by their low byte.
    CDefineFont wide;
    // 0x161 has the low byte 'a', so 'a' counts as already present and no glyph is built.
    wide.m_fontInfo.m_codes = {0x100 | 'a'};
    wide.BuildGlyphs("a", fonts);
    EXPECT_TRUE(wide.m_glyphs.empty());
}

// 'a' has no outline here, so one report is made but its glyph is still added, keeping glyphs
// aligned with codes; 'b' converts to the eight sample records.
TEST(BuildGlyphs, KeepsGoingPastAFailureAndWithoutAnyFace) {
    FakeFontSource fonts;
    fonts.face.outlines['b'] = SampleOutline();
    fonts.face.metrics.ascent = 0x12345;  // only the low 16 bits are kept
    CDefineFont font;
    int reports = 0;
    font.BuildGlyphs("ab", fonts, [&](const std::string&) { ++reports; });
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(font.m_glyphs.size(), 2u);
    EXPECT_EQ(Describe(*font.m_glyphs[0]), kEndOnly);
    EXPECT_EQ(Describe(*font.m_glyphs[1]).size(), 8u);
    // m_ascent keeps only the low 16 bits of the face metric: 0x12345 becomes 0x2345.
    EXPECT_EQ(font.m_ascent, 0x2345);

    // No face at all: the codes still get glyphs, each only the end record.
    FakeFontSource none;
    // With no face each code still gets an end-only glyph, and m_emSquare, never read from
    // metrics, stays 0.
    none.noFace = true;
    CDefineFont empty;
    empty.BuildGlyphs("xy", none);
    ASSERT_EQ(empty.m_glyphs.size(), 2u);
    EXPECT_EQ(Describe(*empty.m_glyphs[1]), kEndOnly);
    EXPECT_EQ(empty.m_emSquare, 0);
}

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
    const struct {
        int32_t a, b, c, result;
    } cases[] = {
        {240, 96, 72, 320}, {1, 1024, 2048, 1},   {-1, 1024, 2048, -1}, {3, 1, 4, 1},
        {-3, 1, 4, -1},     {5, 1, -2, -3},       {7, 0, 3, 0},         {1, 1, 0, -1},
        {0x7FFFFFFF, 2, 1, -1},  // does not fit
    };
    for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

// A font refers to no other character: even with m_fontInfo.m_fontId set, CollectDependencies
// appends nothing and returns 0.
TEST(DefineFontTest, UsesNoOtherCharacters) {
    CDefineFont font;
    font.m_fontInfo.m_fontId = 3;
    std::vector<uint16_t> ids{77};
    EXPECT_EQ(font.CollectDependencies(ids), 0);
    EXPECT_EQ(ids, std::vector<uint16_t>{77});
}

}  // namespace
