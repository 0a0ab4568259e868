/*
 * Decodes font and text tag bodies into TagOut fields, reading each optional part only when its
 * flag bit is set, in the order the bytes are stored. Glyph data and code tables are skipped after
 * a count is taken, while DecodeText walks every text record to count records and glyphs and to
 * collect the font ids used.
 */
#include "cli/swfdump_text.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cli/swfdump_format.h"
#include "cli/swfdump_records.h"

namespace kino::cli::swfdump {

void DecodeDefineFont(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    // The first 16-bit value after the id, halved, is shown as the glyph count: 40 gives 20.
    if (r.Remaining() >= 2) t.Field(Fmt("%u glyphs", r.U16() / 2u));
    r.SkipRest();
}

void DecodeFontInfo(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("font %u", r.U16()));
    const uint8_t nameLength = r.U8();
    t.Field("name " + Quote(r.Chars(nameLength)));
    const uint8_t flags = r.U8();
    if (!r.Ok()) return;
    t.Field(Fmt("flags 0x%02X", flags));
    // Flag bit 0 means two-byte codes, so 30 bytes left count as 15 codes.
    t.Field(Fmt("%zu codes", (flags & 1) ? r.Remaining() / 2 : r.Remaining()));
    r.SkipRest();
}

void DecodeDefineFont2(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    const uint8_t flags = r.U8();
    r.U8();  // language
    const uint8_t nameLength = r.U8();
    t.Field("name " + Quote(r.Chars(nameLength)));
    t.Field(Fmt("flags 0x%02X", flags));
    t.Field(Fmt("%u glyphs", r.U16()));
    r.SkipRest();
}

void DecodeText(Dumper&, Reader& r, TagOut& t) {
    // Tag code 33 gives each colour an alpha byte.
    const bool alpha = t.code == 33;
    t.Field(Fmt("id %u", r.U16()));
    t.Field("bounds " + RectText(ReadRect(r)));
    t.Field(ReadMatrix(r));
    const int glyphBits = r.U8(), advanceBits = r.U8();
    uint32_t records = 0, glyphs = 0;
    std::vector<std::string> fonts;
    while (r.Ok()) {
        const uint8_t head = r.U8();
        if (!r.Ok() || head == 0) break;
        ++records;
        if (head & 0x80) {  // style change
            if (head & 0x08) fonts.push_back(Fmt("%u", r.U16()));
            if (head & 0x04) ReadColor(r, alpha);
            if (head & 0x01) r.S16();
            if (head & 0x02) r.S16();
            // This second 16-bit read under 0x08 is the height, stored after the offsets; the font
            // id read first is the value collected.
            if (head & 0x08) r.U16();
        } else {  // glyph record
            // The low seven bits count the entries: 0x05 gives five entries of glyphBits plus
            // advanceBits bits each, and Align then moves to the next byte.
            const uint32_t count = head & 0x7Fu;
            for (uint32_t i = 0; i < count && r.Ok(); ++i) {
                r.UB(glyphBits);
                r.SB(advanceBits);
            }
            r.Align();
            glyphs += count;
        }
    }
    t.Field(Fmt("%u records, %u glyphs", records, glyphs));
    if (!fonts.empty()) t.Field("fonts [" + Join(fonts, " ") + "]");
}

void DecodeEditText(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    t.Field("bounds " + RectText(ReadRect(r)));
    const uint8_t f1 = r.U8(), f2 = r.U8();
    if (f1 & 0x01) {
        t.Field(Fmt("font %u", r.U16()));
        if (f2 & 0x80) r.Str();  // font class
        t.Field(Fmt("height %u", r.U16()));
    }
    if (f1 & 0x04) t.Field("colour " + ReadColor(r, true));
    if (f1 & 0x02) t.Field(Fmt("max length %u", r.U16()));
    if (f2 & 0x20) r.Skip(9);  // layout
    t.Field("variable " + Quote(r.Str()));
    if (f1 & 0x80) t.Field("text " + Quote(r.Str(), 60));
}

}  // namespace kino::cli::swfdump
