/*
 * Decodes shape and morph-shape tags into summaries: style arrays become shortened lists, and
 * shape records become counts of style changes and of straight and curved edges. The tag code
 * picks a version, which decides the 16-bit count escape, colour alpha, and whether a style change
 * may carry new style arrays. Shape records are bit-packed, with index widths set by the fill and
 * line bit counts read before them, and a new style set replaces those counts partway through.
 * Every field must therefore be read, even when it is not shown, to stay in step. Gradient details
 * and morph line styles are likewise read only to advance the reader.
 */
#include "cli/swfdump_shapes.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cli/swfdump_format.h"
#include "cli/swfdump_records.h"

namespace kino::cli::swfdump {

namespace {

uint32_t ReadStyleCount(Reader& r, bool extended) {
    uint32_t n = r.U8();
    // 0xFF escapes to a 16-bit count only in extended arrays; elsewhere it means 255 styles.
    if (n == 0xFF && extended) n = r.U16();
    return n;
}

// FILLSTYLEARRAY of DefineShape (version 1), DefineShape2 (2) or DefineShape3 (3).
std::string ReadFillStyles(Reader& r, int version) {
    const uint32_t n = ReadStyleCount(r, version >= 2);
    const bool alpha = version >= 3;
    std::vector<std::string> items;
    // An unknown type invalidates the reader and ends the loop, because the start of the next
    // style cannot be found.
    for (uint32_t i = 0; i < n && r.Ok(); ++i) {
        const uint8_t type = r.U8();
        if (type == 0x00) {
            items.push_back("solid " + ReadColor(r, alpha));
        } else if (type == 0x10 || type == 0x12 || type == 0x13) {
            // Gradients are walked only to reach the next style: a matrix, a one-byte record
            // count, then a ratio and a colour per record. Only the count is shown.
            ReadMatrix(r);
            const uint8_t count = r.U8();
            for (uint32_t j = 0; j < count && r.Ok(); ++j) {
                r.U8();
                ReadColor(r, alpha);
            }
            if (type == 0x13) r.U16();  // focal point
            // Both 0x12 and 0x13 are shown as radial.
            items.push_back(Fmt("%s gradient %u", type == 0x10 ? "linear" : "radial", count));
        } else if (type >= 0x40 && type <= 0x43) {
            const uint16_t id = r.U16();
            ReadMatrix(r);
            // Odd types are clipped and even ones repeating.
            items.push_back(Fmt("bitmap %u %s", id, (type & 1) ? "clipped" : "repeating"));
        } else {
            r.Invalidate(Fmt("fill style type 0x%02X", type));
        }
    }
    return ListText("fills", items, n);
}

std::string ReadLineStyles(Reader& r, int version) {
    const uint32_t n = ReadStyleCount(r, version >= 2);
    std::vector<std::string> items;
    for (uint32_t i = 0; i < n && r.Ok(); ++i) {
        // Each line style is a width followed by a colour, with alpha from version 3.
        const uint16_t width = r.U16();
        items.push_back(Fmt("%u ", width) + ReadColor(r, version >= 3));
    }
    return ListText("lines", items, n);
}

// Counts gathered by ReadShapeRecords; newStyles counts the style changes that brought new arrays.
struct ShapeStats {
    uint32_t styleChanges = 0, newStyles = 0, straight = 0, curved = 0;
};

// SHAPERECORDs up to the end record. version 2 and 3 allow new style arrays in a
// style change; 0 (glyphs, morph edges) and 1 do not.
ShapeStats ReadShapeRecords(Reader& r, int fillBits, int lineBits, int version) {
    ShapeStats st;
    while (r.Ok()) {
        // A leading 0 bit starts a style-change or end record, and a 1 starts an edge.
        if (r.UB(1) == 0) {
            const uint32_t flags = r.UB(5);
            // Five zero flag bits form the end record.
            if (!r.Ok() || flags == 0) break;
            if (flags & 0x01) {
                // A move-to has its own 5-bit delta width.
                const int n = static_cast<int>(r.UB(5));
                r.SB(n);
                r.SB(n);
            }
            // Style indices are as wide as the current fill and line bit counts, so with fillBits
            // 2 each fill index takes 2 bits.
            if (flags & 0x02) r.UB(fillBits);
            if (flags & 0x04) r.UB(fillBits);
            if (flags & 0x08) r.UB(lineBits);
            // New arrays start on a byte because their byte reads drop the bit buffer. The bit
            // counts that follow replace the widths for all later records. In versions 0 and 1 the
            // flag only counts as a style change.
            if ((flags & 0x10) && version >= 2) {
                ReadFillStyles(r, version);
                ReadLineStyles(r, version);
                fillBits = static_cast<int>(r.UB(4));
                lineBits = static_cast<int>(r.UB(4));
                ++st.newStyles;
            }
            ++st.styleChanges;
        } else if (r.UB(1) != 0) {
            // Deltas are two bits wider than the stored count, so 3 gives 5-bit deltas.
            const int n = static_cast<int>(r.UB(4)) + 2;
            // A set bit means two deltas follow; otherwise one more bit precedes a single delta.
            if (r.UB(1)) {
                r.SB(n);
                r.SB(n);
            } else {
                r.UB(1);
                r.SB(n);
            }
            ++st.straight;
        } else {
            const int n = static_cast<int>(r.UB(4)) + 2;
            // Curves carry four deltas of the same width.
            for (int i = 0; i < 4; ++i) r.SB(n);
            ++st.curved;
        }
    }
    // The end record can leave the reader partway through a byte, so whatever follows starts on
    // the next byte.
    r.Align();
    return st;
}

std::string ShapeStatsText(const ShapeStats& st) {
    std::string s = Fmt("records (%u style changes, %u straight, %u curved", st.styleChanges,
                        st.straight, st.curved);
    if (st.newStyles) Add(s, ", %u new style sets", st.newStyles);
    return s + ")";
}

// MORPHFILLSTYLEARRAY: each style with its start and end values.
std::string ReadMorphFillStyles(Reader& r) {
    // Morph arrays always allow the 16-bit count escape and always use RGBA colours.
    const uint32_t n = ReadStyleCount(r, true);
    std::vector<std::string> items;
    for (uint32_t i = 0; i < n && r.Ok(); ++i) {
        const uint8_t type = r.U8();
        if (type == 0x00) {
            const std::string from = ReadColor(r, true);
            // Each value is stored twice, start then end. Solids have two colours, bitmaps two
            // matrices, and each gradient record a start ratio and colour followed by an end pair.
            items.push_back("solid " + from + " to " + ReadColor(r, true));
        } else if (type == 0x10 || type == 0x12) {
            ReadMatrix(r);
            ReadMatrix(r);
            const uint8_t count = r.U8();
            for (uint32_t j = 0; j < count && r.Ok(); ++j) {
                r.U8();
                ReadColor(r, true);
                r.U8();
                ReadColor(r, true);
            }
            items.push_back(Fmt("%s gradient %u", type == 0x10 ? "linear" : "radial", count));
        } else if (type >= 0x40 && type <= 0x43) {
            const uint16_t id = r.U16();
            ReadMatrix(r);
            ReadMatrix(r);
            items.push_back(Fmt("bitmap %u %s", id, (type & 1) ? "clipped" : "repeating"));
        } else {
            r.Invalidate(Fmt("morph fill style type 0x%02X", type));
        }
    }
    return ListText("fills", items, n);
}

}  // namespace

void DecodeShape(Dumper&, Reader& r, TagOut& t) {
    // Tag code 2 gives version 1, code 22 gives version 2, and any other code version 3.
    const int version = t.code == 2 ? 1 : t.code == 22 ? 2 : 3;
    t.Field(Fmt("id %u", r.U16()));
    t.Field("bounds " + RectText(ReadRect(r)));
    t.Field(ReadFillStyles(r, version));
    // The bit counts after the style arrays mean something only if the arrays were read in full,
    // so decoding stops on failure.
    if (!r.Ok()) return;
    t.Field(ReadLineStyles(r, version));
    if (!r.Ok()) return;
    // The fill and line index widths share one byte, four bits each.
    const int fillBits = static_cast<int>(r.UB(4));
    const int lineBits = static_cast<int>(r.UB(4));
    t.Field(ShapeStatsText(ReadShapeRecords(r, fillBits, lineBits, version)));
}

void DecodeMorphShape(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    t.Field("start bounds " + RectText(ReadRect(r)));
    t.Field("end bounds " + RectText(ReadRect(r)));
    // The offset counts from just after this field to the end edges, so the position is taken
    // here.
    const uint32_t offset = r.U32();
    const size_t base = r.Offset();
    t.Field(ReadMorphFillStyles(r));
    const uint32_t lines = ReadStyleCount(r, true);
    // Line styles are read but not shown: start and end widths, then start and end colours.
    for (uint32_t i = 0; i < lines && r.Ok(); ++i) {
        r.U16();
        r.U16();
        ReadColor(r, true);
        ReadColor(r, true);
    }
    t.Field(Fmt("%u lines", lines));
    r.Align();
    int fillBits = static_cast<int>(r.UB(4));
    int lineBits = static_cast<int>(r.UB(4));
    // Start edges use version 0, so their style changes never bring new arrays.
    t.Field("start " + ShapeStatsText(ReadShapeRecords(r, fillBits, lineBits, 0)));
    // A mismatch is reported, but the end edges are still read from where the start edges ended,
    // not from the offset. With offset 40, the start edges must end 40 bytes after base.
    if (r.Ok() && r.Offset() - base != offset)
        t.Field(Fmt("end edges offset %u mismatch: start edges end at %zu", offset, r.Offset() - base));
    r.Align();
    // The end edges read their own fill and line bit counts.
    fillBits = static_cast<int>(r.UB(4));
    lineBits = static_cast<int>(r.UB(4));
    t.Field("end " + ShapeStatsText(ReadShapeRecords(r, fillBits, lineBits, 0)));
}

}  // namespace kino::cli::swfdump
