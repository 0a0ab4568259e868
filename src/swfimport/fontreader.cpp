/*
 * Reads the font and static text tags. DefineFont records its glyph count in CGlyphCounts under
 * the file id. A later DefineFontInfo carries no count of its own and uses it to know how many
 * codes to read. DefineFont and DefineFont2 both read their outlines through ReadGlyphs, which
 * seeks to each offset from the offset table's start and throws on offsets that lead back.
 * DefineText reads records until a zero flags byte: a style change when the high bit is set, a
 * glyph run otherwise, with bit widths given once in the tag header.
 */
#include "swfimport/fontreader.h"

#include <utility>

#include "swfimport/recordreader.h"
#include "swfimport/shapereader.h"

namespace kino::swfimport {

namespace {

// DefineFontInfo flags. The writer puts the Unicode flag where later files keep the
// small-text flag, so it is read back from there.
constexpr uint8_t kInfoUnicode = 0x20;
constexpr uint8_t kInfoShiftJis = 0x10;
constexpr uint8_t kInfoAnsi = 0x08;
constexpr uint8_t kInfoItalic = 0x04;
constexpr uint8_t kInfoBold = 0x02;
// Codes are two bytes each when set, one byte otherwise.
constexpr uint8_t kInfoWideCodes = 0x01;

// DefineFont2 flags.
constexpr uint8_t kFont2HasLayout = 0x80;
constexpr uint8_t kFont2ShiftJis = 0x40;
constexpr uint8_t kFont2Unicode = 0x20;
constexpr uint8_t kFont2Ansi = 0x10;
// Every offset, the code table offset among them, is four bytes when set and two otherwise.
constexpr uint8_t kFont2WideOffsets = 0x08;
constexpr uint8_t kFont2WideCodes = 0x04;
constexpr uint8_t kFont2Italic = 0x02;
constexpr uint8_t kFont2Bold = 0x01;

// Text style-change flags, after the record type bit and three reserved bits.
constexpr uint8_t kTextRecordStyle = 0x80;
constexpr uint8_t kTextHasFont = 0x08;
constexpr uint8_t kTextHasColor = 0x04;
constexpr uint8_t kTextHasYOffset = 0x02;
constexpr uint8_t kTextHasXOffset = 0x01;
// A glyph run's count is the low seven bits, so a run holds at most 127 glyphs.
constexpr uint8_t kTextGlyphCountMask = 0x7F;

uint8_t Flag(uint8_t flags, uint8_t bit) { return (flags & bit) != 0 ? 1 : 0; }

// A length byte, then that many characters with no terminator.
std::string ReadName(CSwfInput& in) { return in.ReadChars(in.ReadU8()); }

uint16_t ReadCode(CSwfInput& in, bool wide) { return wide ? in.ReadU16() : in.ReadU8(); }

// The glyph outlines at their offsets from table, one after another: offsets that lead
// back into a glyph already read would let a few bytes stand for any number of glyphs.
void ReadGlyphs(CSwfInput& in, size_t table, const std::vector<size_t>& offsets,
                std::vector<std::unique_ptr<swf::CShape>>& glyphs) {
    // This starts where the offset table ended, so an offset pointing into the table itself throws
    // as well.
    size_t readUpTo = in.Position();
    for (const size_t offset : offsets) {
        // An equal position passes: an outline may begin right where the last one ended, and a gap
        // between them is skipped.
        if (table + offset < readUpTo) throw CSwfReadError("glyph outlines overlap");
        in.Seek(table + offset);
        glyphs.push_back(ReadShape(in));
        readUpTo = in.Position();
    }
}

std::unique_ptr<swf::CTextStyleChangeRecord> ReadTextStyle(CSwfInput& in, uint8_t flags,
                                                           bool withAlpha, const CIdMap& ids) {
    auto style = std::make_unique<swf::CTextStyleChangeRecord>();
    style->m_hasFont = Flag(flags, kTextHasFont);
    style->m_hasColor = Flag(flags, kTextHasColor);
    style->m_hasYOffset = Flag(flags, kTextHasYOffset);
    style->m_hasXOffset = Flag(flags, kTextHasXOffset);
    if (style->m_hasFont) style->m_fontId = static_cast<int16_t>(ids.Map(in.ReadU16()));
    if (style->m_hasColor) style->m_color = ReadColor(in, withAlpha);
    if (style->m_hasXOffset) style->m_xOffset = in.ReadS16();
    if (style->m_hasYOffset) style->m_yOffset = in.ReadS16();
    // The height is read after the offsets, although it is the font flag that announces it.
    if (style->m_hasFont) style->m_textHeight = in.ReadS16();
    return style;
}

std::unique_ptr<swf::CTextGlyphRecord> ReadGlyphRun(CSwfInput& in, uint8_t flags, int glyphBits,
                                                    int advanceBits) {
    // Entries of no bits at all would let every byte of the file stand for 127 glyphs.
    if (glyphBits == 0 && advanceBits == 0) throw CSwfReadError("glyph entries without bits");
    auto run = std::make_unique<swf::CTextGlyphRecord>();
    // For example, flags 0x05 make a run of five glyph entries.
    const int count = flags & kTextGlyphCountMask;
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_unique<swf::CGlyphEntry>();
        entry->m_index = static_cast<int32_t>(in.ReadUBits(glyphBits));
        entry->m_advance = in.ReadSBits(advanceBits);
        run->m_glyphs.push_back(std::move(entry));
    }
    // Each run ends on a byte boundary, so the next flags byte is read whole.
    in.Align();
    return run;
}

}  // namespace

std::unique_ptr<swf::CDefineFont> ReadDefineFont(CSwfInput& in, CIdMap& ids, CGlyphCounts& counts) {
    const uint16_t fileId = in.ReadU16();
    auto font = std::make_unique<swf::CDefineFont>();
    font->m_id = static_cast<int16_t>(ids.Define(fileId));
    font->m_version = 1;
    // A font of no glyphs (a device font) may end right after its id.
    const size_t table = in.Position();
    if (in.Remaining() > 0) {
        // The offset table is as long as the first offset says.
        const uint16_t first = in.ReadU16();
        // Offsets are two bytes and the first glyph follows the table, so half the first offset is
        // the glyph count. A first offset of 6 means three glyphs: offset 6 and two more read
        // next. An odd value rounds down, and 0 or 1 means no glyphs.
        const size_t count = first / 2u;
        std::vector<size_t> offsets;
        // The first offset doubles as the first glyph's offset.
        if (count > 0) offsets.push_back(first);
        while (offsets.size() < count) offsets.push_back(in.ReadU16());
        ReadGlyphs(in, table, offsets, font->m_glyphs);
    }
    // Halving a 16-bit offset gives at most 32767, so the count fits the table. A later DefineFont
    // with the same file id replaces it.
    counts.Set(fileId, font->m_glyphs.size());
    font->m_fontInfo.m_fontId = font->m_id;
    font->m_fontInfo.m_codes.assign(font->m_glyphs.size(), 0);
    return font;
}

swf::CDefineFontInfo ReadDefineFontInfo(CSwfInput& in, const CIdMap& ids,
                                        const CGlyphCounts& counts) {
    const uint16_t fileId = in.ReadU16();
    swf::CDefineFontInfo info;
    info.m_fontId = static_cast<int16_t>(ids.Map(fileId));
    info.m_name = ReadName(in);
    const uint8_t flags = in.ReadU8();
    info.m_unicode = Flag(flags, kInfoUnicode);
    info.m_shiftJis = Flag(flags, kInfoShiftJis);
    info.m_ansi = Flag(flags, kInfoAnsi);
    info.m_italic = Flag(flags, kInfoItalic);
    info.m_bold = Flag(flags, kInfoBold);
    info.m_wideCodes = Flag(flags, kInfoWideCodes);
    // For a file id that no DefineFont recorded, Get gives 0 and no codes are read.
    const uint16_t glyphs = counts.Get(fileId);
    for (uint16_t i = 0; i < glyphs; ++i) info.m_codes.push_back(ReadCode(in, info.m_wideCodes != 0));
    return info;
}

std::unique_ptr<swf::CDefineFont> ReadDefineFont2(CSwfInput& in, CIdMap& ids) {
    auto font = std::make_unique<swf::CDefineFont>();
    font->m_id = static_cast<int16_t>(ids.Define(in.ReadU16()));
    font->m_version = 2;
    const uint8_t flags = in.ReadU8();
    font->m_shiftJis = Flag(flags, kFont2ShiftJis);
    font->m_unicode = Flag(flags, kFont2Unicode);
    font->m_ansi = Flag(flags, kFont2Ansi);
    font->m_wideCodes = Flag(flags, kFont2WideCodes);
    font->m_italic = Flag(flags, kFont2Italic);
    font->m_bold = Flag(flags, kFont2Bold);
    const bool wideOffsets = (flags & kFont2WideOffsets) != 0;
    // The language code is read past and not kept.
    in.ReadU8();  // language
    font->m_name = ReadName(in);
    const uint16_t count = in.ReadU16();

    // Glyph offsets and the code table offset both count from here.
    const size_t table = in.Position();
    auto readOffset = [&in, wideOffsets]() -> size_t {
        return wideOffsets ? in.ReadU32() : in.ReadU16();
    };
    std::vector<size_t> offsets;
    for (uint16_t i = 0; i < count; ++i) offsets.push_back(readOffset());
    // A font without glyphs may leave the code table offset out.
    if (count == 0 && in.Remaining() == 0) return font;
    const size_t codeTable = readOffset();
    // The glyphs are read after the code table offset, so no outline may begin inside the offset
    // table.
    ReadGlyphs(in, table, offsets, font->m_glyphs);
    // The codes are read at their own offset, wherever the last outline ended.
    in.Seek(table + codeTable);
    for (uint16_t i = 0; i < count; ++i) font->m_codes.push_back(ReadCode(in, font->m_wideCodes != 0));

    // Without the layout flag, anything after the codes is left unread.
    if ((flags & kFont2HasLayout) == 0) return font;
    font->m_ascent = in.ReadS16();
    font->m_descent = in.ReadS16();
    font->m_leading = in.ReadS16();
    // One advance and one bounds rectangle per glyph, in glyph order; then the kerning pairs,
    // whose codes have the same width as the code table's.
    for (uint16_t i = 0; i < count; ++i) font->m_advances.push_back(in.ReadS16());
    for (uint16_t i = 0; i < count; ++i) font->m_glyphBounds.push_back(ReadRect(in));
    const uint16_t kernings = in.ReadU16();
    for (uint16_t i = 0; i < kernings; ++i) {
        auto kerning = std::make_unique<swf::CKerningRecord>();
        kerning->m_code1 = static_cast<int16_t>(ReadCode(in, font->m_wideCodes != 0));
        kerning->m_code2 = static_cast<int16_t>(ReadCode(in, font->m_wideCodes != 0));
        kerning->m_adjustment = in.ReadS16();
        font->m_kerning.push_back(std::move(kerning));
    }
    return font;
}

std::unique_ptr<swf::CDefineText> ReadDefineText(CSwfInput& in, int version, CIdMap& ids) {
    auto text = std::make_unique<swf::CDefineText>();
    text->m_id = static_cast<int16_t>(ids.Define(in.ReadU16()));
    // Version 1 reads style colours as RGB, any other as RGBA.
    text->m_version = static_cast<uint8_t>(version);
    text->m_bounds = ReadRect(in);
    text->m_matrix = ReadMatrix(in);
    // The bit widths of every glyph index and advance, shared by all runs of the tag.
    const int glyphBits = in.ReadU8();
    const int advanceBits = in.ReadU8();
    for (;;) {
        const uint8_t flags = in.ReadU8();
        if (flags == 0) break;
        if (flags & kTextRecordStyle)
            text->m_records.push_back(ReadTextStyle(in, flags, version != 1, ids));
        else
            text->m_records.push_back(ReadGlyphRun(in, flags, glyphBits, advanceBits));
    }
    return text;
}

}  // namespace kino::swfimport
