/*
 * Saves and restores fonts and static texts through reader/writer pairs that RegisterFontForms
 * gives to the form registry. A font writes its definition part, flags, its font info inline,
 * several counted number arrays and metrics, then its kerning pairs and glyph shapes as object
 * arrays, its name, advances and codes. A text writes its definition part, matrix, version, its
 * record list and its bounds. Each text record opens with a shared base part holding its kind,
 * then the fields of its own class, and readers take the fields in exactly the writers' order.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/foreignform.h"
#include "model/foreignforms.h"
#include "model/form_common.h"
#include "swf/definefont.h"
#include "swf/definetext.h"
#include "swf/shape.h"
#include "swf/swfrect.h"

// Persistent forms of embedded fonts and static texts. The font info is held by value
// in its font and travels inline; glyph shapes, kerning pairs, text records and glyph
// entries are owned objects and go as object arrays. Plain number arrays are a count
// followed by the values. Array lengths are kept as stored: a font read from a
// DefineFont2 without layout legitimately has codes but no advances or bounds, so the
// writers bound every per-glyph lookup themselves.

namespace kino::model {

namespace {

using Cause = CArchiveException::Cause;

// A bounds entry is four int32 values, 4 x 4 = 16 bytes; ReadCount takes it as the size of one
// element.
constexpr size_t kGlyphBoundsBytes = 16;  // Xmin, Xmax, Ymin, Ymax as int32

// A count followed by each word; an empty vector is just a count of 0.
void WriteWords(CArchiveWriter& ar, const std::vector<uint16_t>& words) {
    ar.WriteCount(words.size());
    for (uint16_t w : words) ar.WriteWord(w);
}

// The 2 passed to ReadCount is the byte size of one word.
std::vector<uint16_t> ReadWords(CArchiveReader& ar) {
    std::vector<uint16_t> words(ar.ReadCount(2));  // bounded by the bytes that remain
    for (uint16_t& w : words) w = ar.ReadWord();
    return words;
}

// --- Fonts ----------------------------------------------------------------------

void WriteKerning(CArchiveWriter& ar, const swf::CKerningRecord& k) {
    // Form version, then the adjustment before both codes; ReadKerning takes them in the same
    // order.
    WriteFormVersion(ar);
    ar.WriteShort(k.m_adjustment);
    ar.WriteShort(k.m_code1);
    ar.WriteShort(k.m_code2);
}

void ReadKerning(CArchiveReader& ar, swf::CKerningRecord& k, uint32_t) {
    SkipFormVersion(ar);
    k.m_adjustment = ar.ReadShort();
    k.m_code1 = ar.ReadShort();
    k.m_code2 = ar.ReadShort();
}

// Stored inline without class record, as the font info is held by value: the codes array first,
// then six flag bytes, the font id, another flag byte and the name.
void WriteFontInfoForm(CArchiveWriter& ar, const swf::CDefineFontInfo& info) {
    WriteFormVersion(ar);
    WriteWords(ar, info.m_codes);
    ar.WriteByte(info.m_ansi);
    ar.WriteByte(info.m_bold);
    ar.WriteByte(info.m_italic);
    ar.WriteByte(info.m_shiftJis);
    ar.WriteByte(info.m_unicode);
    ar.WriteByte(info.m_wideCodes);
    ar.WriteShort(info.m_fontId);
    ar.WriteByte(info.m_extraFlag);
    ar.WriteString(info.m_name);
}

void ReadFontInfoForm(CArchiveReader& ar, swf::CDefineFontInfo& info) {
    SkipFormVersion(ar);
    info.m_codes = ReadWords(ar);
    info.m_ansi = ar.ReadByte();
    info.m_bold = ar.ReadByte();
    info.m_italic = ar.ReadByte();
    info.m_shiftJis = ar.ReadByte();
    info.m_unicode = ar.ReadByte();
    info.m_wideCodes = ar.ReadByte();
    info.m_fontId = ar.ReadShort();
    info.m_extraFlag = ar.ReadByte();
    info.m_name = ar.ReadString();
}

// m_ascent has no place in the stored form; a font read back has ascent 0.
void WriteDefineFont(CArchiveWriter& ar, const swf::CDefineFont& f) {
    // The definition part comes before the font's own version; the eight flag bytes follow in this
    // order, with the extra flags placed after italic and after wide codes.
    WriteDefineObjectForm(ar, f);
    WriteFormVersion(ar);
    ar.WriteByte(f.m_ansi);
    ar.WriteByte(f.m_bold);
    ar.WriteByte(f.m_italic);
    ar.WriteByte(f.m_extraFlag1);
    ar.WriteByte(f.m_shiftJis);
    ar.WriteByte(f.m_unicode);
    ar.WriteByte(f.m_wideCodes);
    ar.WriteByte(f.m_extraFlag2);
    WriteFontInfoForm(ar, f.m_fontInfo);
    // Extra values go as a count and 32-bit words, read back with 4 bytes per element.
    ar.WriteCount(f.m_extraValues.size());
    for (uint32_t v : f.m_extraValues) ar.WriteDWord(v);
    ar.WriteShort(f.m_descent);
    ar.WriteInt(f.m_emSquare);
    ar.WriteShort(f.m_extraShort);
    ar.WriteInt(f.m_penX);
    ar.WriteInt(f.m_penY);
    ar.WriteShort(f.m_leading);
    ar.WriteByte(f.m_extraFlag3);
    ar.WriteInt(f.m_offsetX);
    ar.WriteInt(f.m_offsetY);
    ar.WriteByte(f.m_version);
    // Glyph bounds are stored minimum first on each axis, unlike button and text bounds.
    ar.WriteCount(f.m_glyphBounds.size());
    for (const swf::SwfRect& r : f.m_glyphBounds) {
        ar.WriteInt(r.xMin);
        ar.WriteInt(r.xMax);
        ar.WriteInt(r.yMin);
        ar.WriteInt(r.yMax);
    }
    WriteForeignList<swf::CKerningRecord>(ar, f.m_kerning);
    WriteForeignList<swf::CShape>(ar, f.m_glyphs);
    ar.WriteString(f.m_name);
    ar.WriteCount(f.m_advances.size());
    // Advances are signed and written as int16, while codes go through WriteWords as unsigned
    // words.
    for (int16_t a : f.m_advances) ar.WriteShort(a);
    WriteWords(ar, f.m_codes);
}

void ReadDefineFont(CArchiveReader& ar, swf::CDefineFont& f, uint32_t) {
    ReadDefineObjectForm(ar, f);
    SkipFormVersion(ar);
    f.m_ansi = ar.ReadByte();
    f.m_bold = ar.ReadByte();
    f.m_italic = ar.ReadByte();
    f.m_extraFlag1 = ar.ReadByte();
    f.m_shiftJis = ar.ReadByte();
    f.m_unicode = ar.ReadByte();
    f.m_wideCodes = ar.ReadByte();
    f.m_extraFlag2 = ar.ReadByte();
    ReadFontInfoForm(ar, f.m_fontInfo);
    // The 4 is the byte size of one DWord; after the resize every slot is overwritten, so no
    // earlier values of the object survive.
    f.m_extraValues.resize(ar.ReadCount(4));
    for (uint32_t& v : f.m_extraValues) v = ar.ReadDWord();
    f.m_descent = ar.ReadShort();
    f.m_emSquare = ar.ReadInt();
    f.m_extraShort = ar.ReadShort();
    f.m_penX = ar.ReadInt();
    f.m_penY = ar.ReadInt();
    f.m_leading = ar.ReadShort();
    f.m_extraFlag3 = ar.ReadByte();
    f.m_offsetX = ar.ReadInt();
    f.m_offsetY = ar.ReadInt();
    f.m_version = ar.ReadByte();
    // Each entry is 16 bytes, so a count of 3 covers 48 bytes of bounds.
    f.m_glyphBounds.resize(ar.ReadCount(kGlyphBoundsBytes));
    for (swf::SwfRect& r : f.m_glyphBounds) {
        r.xMin = ar.ReadInt();
        r.xMax = ar.ReadInt();
        r.yMin = ar.ReadInt();
        r.yMax = ar.ReadInt();
    }
    f.m_kerning = ReadForeignList<swf::CKerningRecord>(ar);
    f.m_glyphs = ReadForeignList<swf::CShape>(ar);
    f.m_name = ar.ReadString();
    f.m_advances.resize(ar.ReadCount(2));
    for (int16_t& a : f.m_advances) a = ar.ReadShort();
    f.m_codes = ReadWords(ar);
    f.m_ascent = 0;
}

// --- Texts ----------------------------------------------------------------------

void WriteGlyphEntry(CArchiveWriter& ar, const swf::CGlyphEntry& e) {
    // Advance and index are both stored as int32.
    WriteFormVersion(ar);
    ar.WriteInt(e.m_advance);
    ar.WriteInt(e.m_index);
}

void ReadGlyphEntry(CArchiveReader& ar, swf::CGlyphEntry& e, uint32_t) {
    SkipFormVersion(ar);
    e.m_advance = ar.ReadInt();
    e.m_index = ar.ReadInt();
}

// Opens every text record form: its own version and the record's kind as int32, before the
// subclass's own version.
void WriteTextRecordBase(CArchiveWriter& ar, const swf::CTextRecord& r) {
    WriteFormVersion(ar);
    ar.WriteInt(r.m_kind);
}

// The class decides the record's kind; a stored kind that names the other one would
// leave a record that claims to be what it is not.
void ReadTextRecordBase(CArchiveReader& ar, swf::CTextRecord& r) {
    SkipFormVersion(ar);
    // r.m_kind is not set by this reader, so the comparison uses the kind the object already holds
    // on arrival.
    if (ar.ReadInt() != r.m_kind) throw CArchiveException(Cause::BadFormat);
}

// Base part, then this class's own version, then the glyph entries as an object array.
void WriteGlyphRecord(CArchiveWriter& ar, const swf::CTextGlyphRecord& r) {
    WriteTextRecordBase(ar, r);
    WriteFormVersion(ar);
    WriteForeignList<swf::CGlyphEntry>(ar, r.m_glyphs);
}

void ReadGlyphRecord(CArchiveReader& ar, swf::CTextGlyphRecord& r, uint32_t) {
    ReadTextRecordBase(ar, r);
    SkipFormVersion(ar);
    r.m_glyphs = ReadForeignList<swf::CGlyphEntry>(ar);
}

void WriteStyleChange(CArchiveWriter& ar, const swf::CTextStyleChangeRecord& r) {
    WriteTextRecordBase(ar, r);
    WriteFormVersion(ar);
    // Presence flags go as int32 and are read back as stored, not folded to 0 or 1; the colour
    // follows as four bytes in r, g, b, a order.
    ar.WriteInt(r.m_hasColor);
    ar.WriteInt(r.m_hasFont);
    ar.WriteInt(r.m_hasXOffset);
    ar.WriteInt(r.m_hasYOffset);
    ar.WriteByte(r.m_color.r);
    ar.WriteByte(r.m_color.g);
    ar.WriteByte(r.m_color.b);
    ar.WriteByte(r.m_color.a);
    // The four int16 values follow whether or not their flags are set.
    ar.WriteShort(r.m_fontId);
    ar.WriteShort(r.m_textHeight);
    ar.WriteShort(r.m_xOffset);
    ar.WriteShort(r.m_yOffset);
}

void ReadStyleChange(CArchiveReader& ar, swf::CTextStyleChangeRecord& r, uint32_t) {
    ReadTextRecordBase(ar, r);
    SkipFormVersion(ar);
    r.m_hasColor = ar.ReadInt();
    r.m_hasFont = ar.ReadInt();
    r.m_hasXOffset = ar.ReadInt();
    r.m_hasYOffset = ar.ReadInt();
    r.m_color.r = ar.ReadByte();
    r.m_color.g = ar.ReadByte();
    r.m_color.b = ar.ReadByte();
    r.m_color.a = ar.ReadByte();
    r.m_fontId = ar.ReadShort();
    r.m_textHeight = ar.ReadShort();
    r.m_xOffset = ar.ReadShort();
    r.m_yOffset = ar.ReadShort();
}

void WriteDefineText(CArchiveWriter& ar, const swf::CDefineText& t) {
    // The matrix goes inline between the form version and the text version byte.
    WriteDefineObjectForm(ar, t);
    WriteFormVersion(ar);
    WriteMatrixForm(ar, t.m_matrix);
    ar.WriteByte(t.m_version);
    // The list is typed as CTextRecord; glyph records and style changes share it and are told
    // apart by the class each element was registered under.
    WriteForeignList<swf::CTextRecord>(ar, t.m_records);
    // Bounds are stored maximum first on each axis, as for buttons.
    ar.WriteInt(t.m_bounds.xMax);
    ar.WriteInt(t.m_bounds.xMin);
    ar.WriteInt(t.m_bounds.yMax);
    ar.WriteInt(t.m_bounds.yMin);
}

void ReadDefineText(CArchiveReader& ar, swf::CDefineText& t, uint32_t) {
    ReadDefineObjectForm(ar, t);
    SkipFormVersion(ar);
    ReadMatrixForm(ar, t.m_matrix);
    t.m_version = ar.ReadByte();
    t.m_records = ReadForeignList<swf::CTextRecord>(ar);
    t.m_bounds.xMax = ar.ReadInt();
    t.m_bounds.xMin = ar.ReadInt();
    t.m_bounds.yMax = ar.ReadInt();
    t.m_bounds.yMin = ar.ReadInt();
}

}  // namespace

// The two text record classes are registered with CTextRecord as their second type, the element
// type of CDefineText::m_records.
void RegisterFontForms() {
    RegisterForm<swf::CDefineFont, swf::CDefineFont>("CDefineFont", 1, &WriteDefineFont,
                                                     &ReadDefineFont);
    RegisterForm<swf::CKerningRecord, swf::CKerningRecord>("CKerningRecord", 1, &WriteKerning,
                                                           &ReadKerning);
    RegisterForm<swf::CDefineText, swf::CDefineText>("CDefineText", 1, &WriteDefineText,
                                                     &ReadDefineText);
    RegisterForm<swf::CTextGlyphRecord, swf::CTextRecord>("CTextGlyphRecord", 1, &WriteGlyphRecord,
                                                          &ReadGlyphRecord);
    RegisterForm<swf::CTextStyleChangeRecord, swf::CTextRecord>(
        "CTextStyleChangeRecord", 1, &WriteStyleChange, &ReadStyleChange);
    RegisterForm<swf::CGlyphEntry, swf::CGlyphEntry>("CGlyphEntry", 1, &WriteGlyphEntry,
                                                     &ReadGlyphEntry);
}

}  // namespace kino::model
