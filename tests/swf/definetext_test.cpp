#include "swf/definetext.h"

#include <gtest/gtest.h>

using namespace kino::swf;

namespace {

std::unique_ptr<CTextStyleChangeRecord> Style(int32_t hasFont, int16_t fontId) {
    auto r = std::make_unique<CTextStyleChangeRecord>();
    r->m_hasFont = hasFont;
    r->m_fontId = fontId;
    return r;
}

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
    std::vector<uint16_t> ids{1};
    EXPECT_EQ(text.CollectDependencies(ids), 3);
    EXPECT_EQ(ids, (std::vector<uint16_t>{1, 5, 6, 5}));

    const CDefineText empty;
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

}  // namespace
