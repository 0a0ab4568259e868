/*
 * Checks text records and the font and text definitions built from them, all measured against the
 * installed platform faces. A CTextObject keeps a measured box that only changes to text, font,
 * size, bold or italic recompute. CTextLibrary tells records apart by every one of these.
 * CDefineFont builds one glyph per new character code from platform outlines. MakeDefinitions
 * turns a record into a font and a text definition, which a CMovie writes before their first
 * placement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/movie.h"
#include "engine/platformfonts.h"
#include "engine/textlibrary.h"
#include "swf/placeobject.h"
#include "swf/shaperecord.h"
#include "swf/swfcodes.h"

// Measurements use the installed metric-compatible faces: Arial's space and 't' advance
// 569 of 2048 units, 'T' 1251, 'e' 1139, 'x' 1024, and its cell is 1854 + 434 units high.
// At 12 points a face is 320 pixels per EM (20 times the size at 96 dpi), so these are
// 89, 195, 178, 160 and 358 twips.
using namespace kino::engine;
using namespace kino::swf;

namespace {

TEST(TextRecord, IsMeasuredWithTwoSpacesEitherSide) {
    const CTextObject text;  // "Text", Arial, 12 points
    EXPECT_EQ(text.m_boxLeft, 0);
    EXPECT_EQ(text.m_boxTop, 0);
    // Two spaces on each side add 4 * 89 = 356 twips to the glyphs of Text, 195 + 178 + 160 + 89,
    // for 978 in all; the height is the 358-twip cell whatever the text.
    EXPECT_EQ(text.GetBoxRight(), 4 * 89 + 195 + 178 + 160 + 89);
    EXPECT_EQ(text.GetBoxBottom(), 358);

    // With no text only the four spaces remain, 356 twips wide, and the cell height is unchanged.
    CTextObject empty(3, "", "Arial", 12, 0, 0);
    EXPECT_EQ(empty.GetBoxRight(), 4 * 89);
    EXPECT_EQ(empty.GetBoxBottom(), 358);
}

TEST(TextRecord, OnlyChangesOfTheLookMeasureAgain) {
    CTextObject text(3, "Hello", "Arial", 12, 0, 0);
    // Sets both box edges to -1, which no measurement gives, so a later read shows whether the box
    // was measured again.
    const auto sentinel = [](CTextObject& t) {
        t.m_boxRight = -1;
        t.m_boxBottom = -1;
    };
    sentinel(text);
    text.SetColour1({1, 2, 3, 4});
    text.SetColour2({1, 2, 3, 4});
    text.SetColour3({1, 2, 3, 4});
    text.SetId(9);
    // Colours and id leave the box at -1: they change nothing that is measured.
    EXPECT_EQ(text.GetBoxRight(), -1);
    EXPECT_EQ(text.GetId(), 9);
    EXPECT_EQ(text.GetColour2(), (CTextColour{1, 2, 3, 4}));

    const struct {
        const char* change;
        void (*apply)(CTextObject&);
    } changes[] = {
        {"text", [](CTextObject& t) { t.SetText("Hello!"); }},
        {"font", [](CTextObject& t) { t.SetFontName("Times New Roman"); }},
        {"size", [](CTextObject& t) { t.SetSize(24); }},
        {"bold", [](CTextObject& t) { t.SetBold(1); }},
        {"italic", [](CTextObject& t) { t.SetItalic(1); }},
    };
    // Changes pile up on the same record, so each is compared with a fresh record built from the
    // current getters rather than with a fixed number.
    for (const auto& c : changes) {
        sentinel(text);
        c.apply(text);
        const CTextObject fresh(9, text.GetText(), text.GetFontName(), text.GetSize(), text.GetBold(),
                                text.GetItalic());
        EXPECT_GT(text.GetBoxRight(), 0) << c.change;
        EXPECT_EQ(text.GetBoxRight(), fresh.GetBoxRight()) << c.change;
        EXPECT_EQ(text.GetBoxBottom(), fresh.GetBoxBottom()) << c.change;
    }
    // 24 points double every length: a 640-pixel face.
    EXPECT_EQ(text.GetSize(), 24);
    // The 358-twip cell doubled at 24 points is 716.
    EXPECT_GT(text.GetBoxBottom(), 700);
}

TEST(TextLibrary, BoldAndRegularOrDifferentCaseAreTwoRecords) {
    CTextLibrary texts;
    texts.AddText(std::make_unique<CTextObject>(2, "Hello world", "Arial", 20, 0, 0));
    const CTextObject bold(4, "Hello world", "Arial", 20, 1, 0);
    const CTextObject lower(4, "hello world", "Arial", 20, 0, 0);
    // FindEqualId gives -1 when no stored record matches; boldness and letter case each count as a
    // difference.
    EXPECT_EQ(texts.FindEqualId(bold), -1);
    EXPECT_EQ(texts.FindEqualId(lower), -1);
    texts.AddText(std::make_unique<CTextObject>(bold));
    EXPECT_EQ(texts.GetCount(), 2);
    EXPECT_NE(texts.FindText(2)->GetBoxRight(), texts.FindText(4)->GetBoxRight());
    // The bold record measures wider than the regular one with the same text.
    EXPECT_GT(texts.FindText(4)->GetBoxRight(), texts.FindText(2)->GetBoxRight());
}

// Flattens a glyph's records into short words: moves with their offsets and a fill mark when fill
// style 1 is set, lines with their deltas, curves without points, and any other record as end.
std::vector<std::string> Words(const CShape& glyph) {
    std::vector<std::string> out;
    for (const auto& r : glyph.m_records) {
        if (const auto* m = dynamic_cast<const CStyleChangeRecord*>(r.get()))
            out.push_back("move " + std::to_string(m->m_moveX) + "," + std::to_string(m->m_moveY) +
                          (m->m_hasFillStyle1 ? " fill" : ""));
        else if (const auto* l = dynamic_cast<const CStraightEdgeRecord*>(r.get()))
            out.push_back("line " + std::to_string(l->m_dx) + "," + std::to_string(l->m_dy));
        else if (dynamic_cast<const CCurvedEdgeRecord*>(r.get()) != nullptr)
            out.push_back("curve");
        else
            out.push_back("end");
    }
    return out;
}

// Outlines are read at 1648 pixels per EM (400 - 2048 as the height) and laid on the
// 1024-unit square: 'I' spans x 189..380 and y 0..1409 units, so 152..305 and 0..1133
// whole pixels, halved to 76..153 and 0..567.
TEST(FontGlyphs, AreBuiltOncePerCodeFromThePlatformOutlines) {
    CDefineFont font("Arial", 0, 0);
    font.m_id = 7;
    // The repeated 'a' gives one glyph; the second call adds only 'b', space and 'I', in the order
    // they are first met.
    font.BuildGlyphs("aa", PlatformFonts());
    EXPECT_EQ(font.m_glyphs.size(), 1u);
    font.BuildGlyphs("ab I", PlatformFonts());
    ASSERT_EQ(font.m_glyphs.size(), 4u);
    EXPECT_EQ(font.m_fontInfo.m_codes, (std::vector<uint16_t>{'a', 'b', ' ', 'I'}));
    EXPECT_EQ(font.m_emSquare, 2048);
    EXPECT_EQ(font.m_ascent, 290);
    // The space has no outline, only the closing record.
    EXPECT_EQ(Words(*font.m_glyphs[2]), std::vector<std::string>{"end"});
    // The 'I' box of 76..153 by 0..567 is traced from the baseline at its left edge: up 567,
    // across 153 - 76 = 77, down and back.
    EXPECT_EQ(Words(*font.m_glyphs[3]), (std::vector<std::string>{"move 76,0 fill", "line 0,-567", "line 77,0",
                                                                  "line 0,567", "line -77,0", "end"}));
    // 'a' has an outer and an inner contour, drawn with curves.
    const std::vector<std::string> a = Words(*font.m_glyphs[0]);
    EXPECT_GT(std::count(a.begin(), a.end(), "curve"), 0);
    // Two moves, one for each contour.
    EXPECT_EQ(std::count_if(a.begin(), a.end(), [](const std::string& w) { return w.rfind("move", 0) == 0; }), 2);
    EXPECT_EQ(a.back(), "end");
}

TEST(TextDefinitions, AFontAndATextShowTheRecord) {
    CTextObject record(8, "AVa \x80\xE9", "Arial", 12, 0, 0);
    record.SetColour2({200, 20, 20, 128});
    const CTextDefinitions defs = record.MakeDefinitions(PlatformFonts());
    ASSERT_NE(defs.font, nullptr);
    ASSERT_NE(defs.text, nullptr);
    // The font takes id 7 here while the text keeps the record's 8, and the font info names the
    // same font id.
    EXPECT_EQ(defs.font->m_id, 7);
    EXPECT_EQ(defs.font->m_version, 1);
    EXPECT_EQ(defs.font->m_fontInfo.m_fontId, 7);
    EXPECT_EQ(defs.font->m_fontInfo.m_codes, (std::vector<uint16_t>{'A', 'V', 'a', ' ', 0x80, 0xE9}));
    // The euro sign and e acute are drawn like any other character.
    EXPECT_GT(Words(*defs.font->m_glyphs[4]).size(), 2u);
    EXPECT_GT(Words(*defs.font->m_glyphs[5]).size(), 2u);

    EXPECT_EQ(defs.text->m_id, 8);
    // The text bounds reach down to the 358-twip cell height.
    EXPECT_EQ(defs.text->m_bounds.yMax, 358);
    ASSERT_EQ(defs.text->m_records.size(), 2u);
    const auto& style = dynamic_cast<const CTextStyleChangeRecord&>(*defs.text->m_records[0]);
    EXPECT_EQ(style.m_fontId, 7);
    EXPECT_EQ(style.m_color, (SwfRgba{200, 20, 20, 128}));
    // The y offset equals the font ascent of 290 seen in the glyph test.
    EXPECT_EQ(style.m_yOffset, 290);
    EXPECT_EQ(style.m_textHeight, 358);
    const auto& run = dynamic_cast<const CTextGlyphRecord&>(*defs.text->m_records[1]);
    ASSERT_EQ(run.m_glyphs.size(), 6u);
    // A and V advance 213 twips each, kerned by -24 when V follows A and again when a
    // follows V.
    EXPECT_EQ(run.m_glyphs[0]->m_advance, 213 - 24);
    EXPECT_EQ(run.m_glyphs[1]->m_advance, 213 - 24);
    EXPECT_EQ(run.m_glyphs[2]->m_advance, 178);
    // The space is glyph 3 and advances 89 twips, the same as a measured space.
    EXPECT_EQ(run.m_glyphs[3]->m_index, 3);
    EXPECT_EQ(run.m_glyphs[3]->m_advance, 89);
}

// The movie defines the font and its info, then the text, just before the placement.
TEST(TextDefinitions, AreWrittenBeforeTheirFirstPlacement) {
    CMovie movie;
    CTextDefinitions defs = CTextObject(8, "Hi", "Arial", 12, 0, 0).MakeDefinitions(PlatformFonts());
    movie.m_fonts.push_back(std::move(defs.font));
    movie.m_texts.push_back(std::move(defs.text));
    movie.m_frames.push_back(std::make_unique<CFrame>());
    auto place = std::make_unique<CPlaceObject>();
    place->m_depth = 1;
    place->m_characterId = 8;
    place->m_hasCharacter = 1;
    movie.m_frames.back()->m_places.push_back(std::move(place));

    const std::vector<uint8_t> file = movie.WriteSwfToBytes();
    std::vector<std::pair<int, int>> tags;  // code, first word
    size_t pos = 22;
    // Walks the tag headers just as Tags does in the movie tests: short or long length, then the
    // first body word, or -1 when the body is shorter.
    while (pos + 2 <= file.size()) {
        const int word = file[pos] | file[pos + 1] << 8;
        pos += 2;
        size_t length = word & 0x3F;
        if (length == 0x3F) {
            length = file[pos] | file[pos + 1] << 8 | file[pos + 2] << 16 | size_t{file[pos + 3]} << 24;
            pos += 4;
        }
        tags.emplace_back(word >> 6, length >= 2 ? file[pos] | file[pos + 1] << 8 : -1);
        pos += length;
    }
    EXPECT_EQ(pos, file.size());
    const std::vector<std::pair<int, int>> definitions = {
        {kTagDefineFont, 7}, {kTagDefineFontInfo, 7}, {kTagDefineText, 8}};
    ASSERT_EQ(tags.size(), 7u);
    EXPECT_EQ(tags[0].first, kTagSetBackgroundColor);
    // The font and its info come before the text that names the font, all between the background
    // colour and the placement.
    EXPECT_EQ((std::vector<std::pair<int, int>>(tags.begin() + 1, tags.begin() + 4)), definitions);
    EXPECT_EQ(tags[4].first, kTagPlaceObject2);
    EXPECT_EQ(tags[5].first, kTagShowFrame);
    EXPECT_EQ(tags[6].first, kTagEnd);
}

}  // namespace
