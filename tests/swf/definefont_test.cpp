#include "swf/definefont.h"

#include <gtest/gtest.h>

#include "swf/shaperecord.h"

using namespace kino::swf;

namespace {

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
    copy.m_kerning[0]->m_code1 = 'z';
    EXPECT_EQ(font.m_glyphs[0]->m_records.size(), 2u);
    EXPECT_EQ(font.m_kerning[0]->m_code1, 'a');

    // Assignment copies as deeply.
    CDefineFont assigned;
    assigned = font;
    ASSERT_EQ(assigned.m_glyphs.size(), 1u);
    EXPECT_NE(assigned.m_glyphs[0].get(), font.m_glyphs[0].get());
    EXPECT_EQ(assigned.m_name, "Tahoma");
}

TEST(DefineFontTest, UsesNoOtherCharacters) {
    CDefineFont font;
    font.m_fontInfo.m_fontId = 3;
    std::vector<uint16_t> ids{77};
    EXPECT_EQ(font.CollectDependencies(ids), 0);
    EXPECT_EQ(ids, std::vector<uint16_t>{77});
}

}  // namespace
