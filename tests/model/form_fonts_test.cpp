/*
 * Checks the stored forms of fonts, kerning records, and static text with its records against
 * bytes built with OldWriter. SampleFont sets each member to a distinct value, and SampleFontBytes
 * spells out the bytes it must write in the stored order, which differs from the member order. The
 * ExpectSame helpers compare read-back objects member by member, walking glyph shapes, kerning
 * pairs and text records. Further tests feed forged counts, records whose stored kind contradicts
 * their class, and objects of another family, and expect EndOfFile, BadFormat or BadClass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formcheck.h"
#include "swf/definefont.h"
#include "swf/definetext.h"
#include "swf/shape.h"
#include "swf/shaperecord.h"

namespace kino::model {
namespace {

using namespace formcheck;

// --- Fonts --------------------------------------------------------------------

swf::CDefineFont SampleFont() {
    // Members get distinct values, mostly small counters, so two fields stored in each other's
    // places would not read back equal.
    swf::CDefineFont f("Georgia", 1, 0);
    f.m_id = 0x0102;
    f.m_written = 1;
    f.m_version = 2;
    f.m_ansi = 1;
    f.m_unicode = 2;
    f.m_shiftJis = 3;
    f.m_wideCodes = 4;
    f.m_italic = 5;
    f.m_bold = 6;
    f.m_extraFlag1 = 7;
    f.m_extraFlag2 = 8;
    f.m_extraFlag3 = 9;
    // The font's codes differ from the font info's codes, so the two lists are checked apart.
    f.m_codes = {'A', 0x00E9};
    f.m_advances = {700, -20};
    f.m_glyphBounds = {{-1, 600, -700, 10}, {0, 0, 0, 0}};
    f.m_ascent = 905;  // not stored
    f.m_descent = 212;
    f.m_leading = 33;
    f.m_emSquare = 2048;
    f.m_offsetX = -5;
    f.m_offsetY = 6;
    f.m_penX = 300;
    f.m_penY = -400;
    f.m_extraValues = {0xCAFEBABE};
    f.m_extraShort = -77;
    f.m_fontInfo.m_fontId = 0x0102;
    f.m_fontInfo.m_extraFlag = 0x20;
    f.m_fontInfo.m_name = "Georgia";
    f.m_fontInfo.m_unicode = 1;
    f.m_fontInfo.m_shiftJis = 2;
    f.m_fontInfo.m_ansi = 0;
    f.m_fontInfo.m_italic = 1;
    f.m_fontInfo.m_bold = 0;
    f.m_fontInfo.m_wideCodes = 1;
    f.m_fontInfo.m_codes = {0x41, 0x20AC};
    // One glyph with a straight edge and then a plain record, and a second glyph with only a plain
    // record.
    auto glyph = std::make_unique<swf::CShape>();
    glyph->m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(-10, 20));
    glyph->m_records.push_back(std::make_unique<swf::CShapeRecord>());
    f.m_glyphs.push_back(std::move(glyph));
    auto space = std::make_unique<swf::CShape>();
    space->m_records.push_back(std::make_unique<swf::CShapeRecord>());
    f.m_glyphs.push_back(std::move(space));
    f.m_kerning.push_back(
        std::make_unique<swf::CKerningRecord>(swf::CKerningRecord{'A', 'V', -90}));
    return f;
}

Bytes SampleFontBytes() {
    OldWriter w;
    w.NewObject("CDefineFont", 1);
    w.I32(1).I32(1).U16(0x0102);                        // CDefineObject part
    w.I32(1);                                           // own version
    w.U8(1).U8(6).U8(5).U8(7).U8(3).U8(2).U8(4).U8(8);  // ansi bold italic flag sjis uni wide flag
    // Font info: version, codes, ansi bold italic sjis uni wide, id, carried byte, name.
    w.I32(1).U16(2).U16(0x41).U16(0x20AC);
    w.U8(0).U8(0).U8(1).U8(2).U8(1).U8(1).U16(0x0102).U8(0x20).Str("Georgia");
    w.U16(1).U32(0xCAFEBABE);  // the carried 32-bit values
    I16(w, 212);               // descent
    w.I32(2048);               // EM square
    I16(w, -77);               // carried int16
    w.I32(300).I32(-400);      // pen
    I16(w, 33);                // leading
    w.U8(9);                   // third carried flag
    w.I32(-5).I32(6);          // offset
    w.U8(2);                   // version
    // A count of 2, then each bound's four values in member order: -1, 600, -700, 10, then four
    // zeros.
    w.U16(2).I32(-1).I32(600).I32(-700).I32(10).I32(0).I32(0).I32(0).I32(0);  // bounds
    // One kerning record, which stores its adjustment before its two codes.
    w.U16(1).NewObject("CKerningRecord", 1).I32(1);
    I16(w, -90);
    w.U16('A').U16('V');
    w.U16(2);  // glyphs
    w.NewObject("CShape", 1).I32(1).U16(2);
    // A straight edge stores version 1, kind 2, a further 32-bit 1, then dx and dy.
    w.NewObject("CStraightEdgeRecord", 1).I32(1).U8(2).I32(1).I32(-10).I32(20);
    w.NewObject("CShapeRecord", 1).I32(1).U8(0);
    w.NewObject("CShape", 1).I32(1).U16(1);
    w.NewObject("CShapeRecord", 1).I32(1).U8(0);
    // The font's own name comes after the glyphs, then advances as signed 16 bits and codes, each
    // list behind a 16-bit count.
    w.Str("Georgia");
    w.U16(2);
    I16(w, 700);
    I16(w, -20);
    w.U16(2).U16('A').U16(0x00E9);
    return w.Get();
}

// Compares records by kind, and straight edges also by dx and dy. A straight edge set against a
// record of another class fails.
void ExpectSameShape(const swf::CShape& a, const swf::CShape& b) {
    ASSERT_EQ(a.m_records.size(), b.m_records.size());
    for (size_t i = 0; i < a.m_records.size(); ++i) {
        EXPECT_EQ(a.m_records[i]->m_kind, b.m_records[i]->m_kind);
        const auto* ea = dynamic_cast<const swf::CStraightEdgeRecord*>(a.m_records[i].get());
        const auto* eb = dynamic_cast<const swf::CStraightEdgeRecord*>(b.m_records[i].get());
        ASSERT_EQ(ea == nullptr, eb == nullptr);
        if (ea != nullptr) {
            EXPECT_EQ(ea->m_dx, eb->m_dx);
            EXPECT_EQ(ea->m_dy, eb->m_dy);
        }
    }
}

void ExpectSameKerning(const swf::CKerningRecord& a, const swf::CKerningRecord& b) {
    EXPECT_EQ(a.m_code1, b.m_code1);
    EXPECT_EQ(a.m_code2, b.m_code2);
    EXPECT_EQ(a.m_adjustment, b.m_adjustment);
}

// Every member but m_ascent, which the form leaves out.
void ExpectSameFont(const swf::CDefineFont& a, const swf::CDefineFont& b) {
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_written, b.m_written);
    EXPECT_EQ(a.m_version, b.m_version);
    EXPECT_EQ(a.m_ansi, b.m_ansi);
    EXPECT_EQ(a.m_unicode, b.m_unicode);
    EXPECT_EQ(a.m_shiftJis, b.m_shiftJis);
    EXPECT_EQ(a.m_wideCodes, b.m_wideCodes);
    EXPECT_EQ(a.m_italic, b.m_italic);
    EXPECT_EQ(a.m_bold, b.m_bold);
    EXPECT_EQ(a.m_extraFlag1, b.m_extraFlag1);
    EXPECT_EQ(a.m_extraFlag2, b.m_extraFlag2);
    EXPECT_EQ(a.m_extraFlag3, b.m_extraFlag3);
    EXPECT_EQ(a.m_name, b.m_name);
    EXPECT_EQ(a.m_codes, b.m_codes);
    EXPECT_EQ(a.m_advances, b.m_advances);
    EXPECT_EQ(a.m_glyphBounds, b.m_glyphBounds);
    EXPECT_EQ(a.m_descent, b.m_descent);
    EXPECT_EQ(a.m_leading, b.m_leading);
    EXPECT_EQ(a.m_emSquare, b.m_emSquare);
    EXPECT_EQ(a.m_offsetX, b.m_offsetX);
    EXPECT_EQ(a.m_offsetY, b.m_offsetY);
    EXPECT_EQ(a.m_penX, b.m_penX);
    EXPECT_EQ(a.m_penY, b.m_penY);
    EXPECT_EQ(a.m_extraValues, b.m_extraValues);
    EXPECT_EQ(a.m_extraShort, b.m_extraShort);
    const swf::CDefineFontInfo& ia = a.m_fontInfo;
    const swf::CDefineFontInfo& ib = b.m_fontInfo;
    EXPECT_EQ(ia.m_fontId, ib.m_fontId);
    EXPECT_EQ(ia.m_extraFlag, ib.m_extraFlag);
    EXPECT_EQ(ia.m_name, ib.m_name);
    EXPECT_EQ(ia.m_unicode, ib.m_unicode);
    EXPECT_EQ(ia.m_shiftJis, ib.m_shiftJis);
    EXPECT_EQ(ia.m_ansi, ib.m_ansi);
    EXPECT_EQ(ia.m_italic, ib.m_italic);
    EXPECT_EQ(ia.m_bold, ib.m_bold);
    EXPECT_EQ(ia.m_wideCodes, ib.m_wideCodes);
    EXPECT_EQ(ia.m_codes, ib.m_codes);
    ExpectSameList(a.m_kerning, b.m_kerning, &ExpectSameKerning);
    ExpectSameList(a.m_glyphs, b.m_glyphs, &ExpectSameShape);
}

TEST(FontFormTest, FontWritesItsFormAndReadsBackWithoutAscent) {
    const swf::CDefineFont font = SampleFont();
    // CheckForm is given the expected bytes, and ExpectSameFont checks the read-back. The plain
    // round trip after it shows that m_ascent, set to 905, comes back 0.
    CheckForm<swf::CDefineFont>(font, SampleFontBytes(), ExpectSameFont);
    const auto back = ReadOne<swf::CDefineFont>(WriteOne<swf::CDefineFont>(font));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_ascent, 0);
}

TEST(FontFormTest, EmptyFontKeepsItsDefaults) {
    // A default font must survive a round trip unchanged, so its defaults must form a readable
    // form.
    const swf::CDefineFont font;
    const auto back = ReadOne<swf::CDefineFont>(WriteOne<swf::CDefineFont>(font));
    ASSERT_NE(back, nullptr);
    ExpectSameFont(font, *back);
    EXPECT_EQ(back->m_name, "Arial");
    EXPECT_EQ(back->m_fontInfo.m_fontId, -1);
    EXPECT_EQ(back->m_fontInfo.m_ansi, 1);
}

TEST(FontFormTest, KerningRecordForm) {
    // Aggregate order is code1, code2, adjustment, so -2 is stored as 0xFFFE after the adjustment
    // 0x1234.
    const swf::CKerningRecord k{-2, 0x7FFF, 0x1234};
    OldWriter w;
    w.NewObject("CKerningRecord", 1).I32(1).U16(0x1234).U16(0xFFFE).U16(0x7FFF);
    CheckForm<swf::CKerningRecord>(k, w.Get(), &ExpectSameKerning);
}

// A count that promises more elements than the bytes can hold is refused at the count,
// before anything is sized from it.
TEST(FontFormTest, ForgedCountsThrow) {
    // The font info's code count is the first count in the form.
    OldWriter w;
    // Header with written 0, id 1 and own version 1, then the eight flag bytes.
    w.NewObject("CDefineFont", 1).I32(1).I32(0).U16(1).I32(1);
    w.U8(1).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
    // Font info version 1, then 0xFFFF escaping to a 32-bit code count of 0x7FFFFFFF, with only
    // two bytes behind it.
    w.I32(1).U16(0xFFFF).U32(0x7FFFFFFF).U16(1);
    EXPECT_EQ(ReadFailure<swf::CDefineFont>(w.Get()), Cause::EndOfFile);

    // Glyph bounds take 16 bytes each: 4 entries cannot fit in the 60 bytes after them.
    Bytes bytes = SampleFontBytes();
    // The bounds' count 2 in little-endian order, then -1 as four 0xFF bytes, then the first two
    // bytes of 600 (0x0258). Together they locate the bounds count in the sample.
    const Bytes boundsStart = {0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x58, 0x02};
    const auto at = std::search(bytes.begin(), bytes.end(), boundsStart.begin(), boundsStart.end());
    ASSERT_NE(at, bytes.end());
    // This is the offset of that count, not a count.
    const auto count = static_cast<size_t>(at - bytes.begin());
    // Keeps the bytes up to the count, its two bytes, and 15 of the 16 bytes one entry needs.
    bytes.resize(count + 2 + 15);
    // Setting the low byte to 1 makes the count one, since its high byte is already 0.
    bytes[count] = 1;  // one entry, one byte short of it
    EXPECT_EQ(ReadFailure<swf::CDefineFont>(bytes), Cause::EndOfFile);
}

// --- Texts --------------------------------------------------------------------

std::unique_ptr<swf::CTextStyleChangeRecord> SampleStyle() {
    // The flags get 1 to 4, so a swap between any two of them would show.
    auto s = std::make_unique<swf::CTextStyleChangeRecord>();
    s->m_hasFont = 1;
    s->m_hasColor = 2;
    s->m_hasXOffset = 3;
    s->m_hasYOffset = 4;
    s->m_fontId = 0x0203;
    s->m_color = {0x11, 0x22, 0x33, 0x44};
    s->m_xOffset = -15;
    s->m_yOffset = 260;
    s->m_textHeight = 240;
    return s;
}

std::unique_ptr<swf::CTextGlyphRecord> SampleGlyphs() {
    auto g = std::make_unique<swf::CTextGlyphRecord>();
    g->m_glyphs.push_back(std::make_unique<swf::CGlyphEntry>(swf::CGlyphEntry{3, 180}));
    // Index 0x10000 needs more than 16 bits and advance -1 needs its sign, so both must be stored
    // as 32-bit values.
    g->m_glyphs.push_back(std::make_unique<swf::CGlyphEntry>(swf::CGlyphEntry{0x10000, -1}));
    return g;
}

void StyleBytes(OldWriter& w) {
    w.NewObject("CTextStyleChangeRecord", 1).I32(1).I32(1);  // base: version, kind 1
    w.I32(1).I32(2).I32(1).I32(3).I32(4);                    // colour, font, x, y flags
    // Colour as four bytes, then font id, text height, and the x and y offsets as signed 16 bits.
    w.U8(0x11).U8(0x22).U8(0x33).U8(0x44).U16(0x0203).U16(240);
    I16(w, -15);
    I16(w, 260);
}

void GlyphsBytes(OldWriter& w) {
    // Version 1, kind 0 for glyphs, a further 1, then a count of two entries.
    w.NewObject("CTextGlyphRecord", 1).I32(1).I32(0).I32(1).U16(2);
    // Each entry stores its advance before its index, the reverse of the aggregate order {index,
    // advance}.
    w.NewObject("CGlyphEntry", 1).I32(1).I32(180).I32(3);
    w.NewObject("CGlyphEntry", 1).I32(1).I32(-1).I32(0x10000);  // a class reference now
}

// Compares kind, then the members of whichever record kind a is. If b is of the other kind, the
// assertion fails.
void ExpectSameRecord(const swf::CTextRecord& a, const swf::CTextRecord& b) {
    EXPECT_EQ(a.m_kind, b.m_kind);
    if (const auto* sa = dynamic_cast<const swf::CTextStyleChangeRecord*>(&a)) {
        const auto* sb = dynamic_cast<const swf::CTextStyleChangeRecord*>(&b);
        ASSERT_NE(sb, nullptr);
        EXPECT_EQ(sa->m_hasFont, sb->m_hasFont);
        EXPECT_EQ(sa->m_hasColor, sb->m_hasColor);
        EXPECT_EQ(sa->m_hasXOffset, sb->m_hasXOffset);
        EXPECT_EQ(sa->m_hasYOffset, sb->m_hasYOffset);
        EXPECT_EQ(sa->m_fontId, sb->m_fontId);
        EXPECT_EQ(sa->m_color, sb->m_color);
        EXPECT_EQ(sa->m_xOffset, sb->m_xOffset);
        EXPECT_EQ(sa->m_yOffset, sb->m_yOffset);
        EXPECT_EQ(sa->m_textHeight, sb->m_textHeight);
        return;
    }
    // A reference cast throws std::bad_cast if a is neither kind; here a is always one of the two.
    const auto& ga = dynamic_cast<const swf::CTextGlyphRecord&>(a);
    const auto* gb = dynamic_cast<const swf::CTextGlyphRecord*>(&b);
    ASSERT_NE(gb, nullptr);
    ASSERT_EQ(ga.m_glyphs.size(), gb->m_glyphs.size());
    for (size_t i = 0; i < ga.m_glyphs.size(); ++i) {
        EXPECT_EQ(ga.m_glyphs[i]->m_index, gb->m_glyphs[i]->m_index);
        EXPECT_EQ(ga.m_glyphs[i]->m_advance, gb->m_glyphs[i]->m_advance);
    }
}

TEST(TextFormTest, EachTextRecordKindWritesItsForm) {
    struct Case {
        const char* name;
        std::unique_ptr<swf::CTextRecord> record;
        void (*bytes)(OldWriter&);
    };
    // Each case pairs a record with a function that writes its expected bytes. The cases hold
    // move-only pointers, so the loop takes each one by reference.
    Case cases[] = {
        {"style change", SampleStyle(), &StyleBytes},
        {"glyphs", SampleGlyphs(), &GlyphsBytes},
        {"empty glyph run", std::make_unique<swf::CTextGlyphRecord>(),
         [](OldWriter& w) { w.NewObject("CTextGlyphRecord", 1).I32(1).I32(0).I32(1).U16(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OldWriter w;
        c.bytes(w);
        CheckForm<swf::CTextRecord>(*c.record, w.Get(), ExpectSameRecord);
    }
}

void ExpectSameText(const swf::CDefineText& a, const swf::CDefineText& b) {
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_written, b.m_written);
    EXPECT_EQ(a.m_version, b.m_version);
    EXPECT_EQ(a.m_bounds, b.m_bounds);
    ExpectSameMatrix(a.m_matrix, b.m_matrix);
    ExpectSameList(a.m_records, b.m_records, &ExpectSameRecord);
}

TEST(TextFormTest, TextWritesItsForm) {
    swf::CDefineText text;
    text.m_id = 0x0304;
    text.m_version = 2;
    text.m_bounds = {-1, 2000, -3, 480};
    // Only scale X and the Y translation move away from their defaults.
    text.m_matrix.m_hasScale = 1;
    text.m_matrix.m_scaleX = 0x18000;
    text.m_matrix.m_translateY = -60;
    text.m_records.push_back(SampleStyle());
    text.m_records.push_back(SampleGlyphs());
    text.m_records.push_back(SampleStyle());

    OldWriter w;
    w.NewObject("CDefineText", 1).I32(1).I32(0).U16(0x0304).I32(1);
    w.I32(1).I32(1).I32(0).I32(0).I32(-60).I32(0x18000).I32(0x10000).I32(0).I32(0);  // matrix
    // Version 2 as a byte, then a count of three records.
    w.U8(2).U16(3);
    StyleBytes(w);
    GlyphsBytes(w);
    StyleBytes(w);  // the record class is referred to this time
    // Bounds {-1, 2000, -3, 480} stored with the maximum first on each axis: 2000, -1, 480, -3.
    w.I32(2000).I32(-1).I32(480).I32(-3);

    CheckForm<swf::CDefineText>(text, w.Get(), ExpectSameText);
}

// The class says what a record is; a stored kind naming the other kind is refused.
TEST(TextFormTest, RecordWhoseKindContradictsItsClassIsRefused) {
    OldWriter glyphs;
    // A glyph record that stores kind 1, the style kind, after its version.
    glyphs.NewObject("CTextGlyphRecord", 1).I32(1).I32(1).I32(1).U16(0);
    EXPECT_EQ(ReadFailure<swf::CTextRecord>(glyphs.Get()), Cause::BadFormat);

    OldWriter style;
    style.NewObject("CTextStyleChangeRecord", 1).I32(1).I32(0).I32(1);
    // Zero flags, colour, font id, height and offsets fill the style record, so only its stored
    // kind 0 is wrong.
    for (int i = 0; i < 4; ++i) style.I32(0);
    style.U32(0).U16(0).U16(0).U16(0).U16(0);
    EXPECT_EQ(ReadFailure<swf::CTextRecord>(style.Get()), Cause::BadFormat);
}

// A glyph record among a text's records is no definition; nor is a glyph entry a record.
TEST(TextFormTest, ObjectsOfAnotherFamilyAreRefused) {
    OldWriter w;
    w.NewObject("CDefineText", 1).I32(1).I32(0).U16(1).I32(1);
    w.I32(1).I32(0).I32(0).I32(0).I32(0).I32(0x10000).I32(0x10000).I32(0).I32(0);
    w.U8(1).U16(1);
    // A glyph entry fills the text's only record slot. The bounds follow so that the input does
    // not run out first.
    w.NewObject("CGlyphEntry", 1).I32(1).I32(0).I32(0);
    w.I32(0).I32(0).I32(0).I32(0);
    EXPECT_EQ(ReadFailure<swf::CDefineText>(w.Get()), Cause::BadClass);
}

}  // namespace
}  // namespace kino::model
