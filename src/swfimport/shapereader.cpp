/*
 * Reads DefineShape 1 to 3, DefineMorphShape and bare SHAPE records into the model. The tag
 * version fixes a StyleFormat (alpha in colours, 16-bit fill counts, what playing keeps), and
 * ReadStyles reads the fill and line style arrays under it. ReadShapeRecords then walks the
 * bit-packed records up to the end record. It reads style indexes at the current fill and line
 * widths, and switches widths when a style change brings new styles. Morph shapes read their
 * styles, then the start edges, then seek by their stored offset to the end edges.
 */
#include "swfimport/shapereader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "swf/fillstyle.h"
#include "swf/linestyle.h"
#include "swf/shaperecord.h"
#include "swf/swfcodes.h"
#include "swfimport/recordreader.h"

namespace kino::swfimport {

namespace {

using swf::CShapeRecord;
using ShapeRecords = std::vector<std::unique_ptr<CShapeRecord>>;

// What the enclosing tag decides about its styles.
struct StyleFormat {
    bool rgba;           // DefineShape3 colours carry alpha
    bool extendedFills;  // a fill count of 0xFF escapes to a 16-bit count (DefineShape2 on)
    bool play;           // whole line widths and the smoothing of bitmap fills are kept
};

// Where style changes may bring new styles: their format and the ids of bitmap fills.
struct StyleContext {
    StyleFormat format;
    const CIdMap& ids;
};

size_t ReadStyleCount(CSwfInput& in, bool extended) {
    const uint8_t count = in.ReadU8();
    // Example: 0xFF means 255 styles in DefineShape, but in DefineShape2 and later the real 16-bit
    // count follows it.
    if (count == 0xFF && extended) return in.ReadU16();
    return count;
}

bool IsBitmapFill(uint8_t type) {
    // Relies on the four bitmap fill types lying between these two codes.
    return type >= swf::kFillRepeatingBitmap && type <= swf::kFillClippedBitmapHard;
}

bool IsSmoothedBitmapFill(uint8_t type) {
    return type == swf::kFillRepeatingBitmap || type == swf::kFillClippedBitmap;
}

// The repeating or clipped bitmap fill the type stands for.
uint8_t SmoothedBitmapFill(uint8_t type) {
    // A hard type maps to its smoothed twin, so import keeps repeat or clip but loses smoothing.
    // When playing, the smoothing is recorded in m_smoothed.
    return (type == swf::kFillRepeatingBitmap || type == swf::kFillRepeatingBitmapHard)
               ? static_cast<uint8_t>(swf::kFillRepeatingBitmap)
               : static_cast<uint8_t>(swf::kFillClippedBitmap);
}

bool IsGradientFill(uint8_t type) {
    return type == swf::kFillLinearGradient || type == swf::kFillRadialGradient;
}

std::unique_ptr<swf::CFillStyle> ReadFillStyle(CSwfInput& in, const StyleFormat& format,
                                               const CIdMap& ids) {
    auto fill = std::make_unique<swf::CFillStyle>();
    const uint8_t type = in.ReadU8();
    if (type == swf::kFillSolid) {
        fill->m_type = type;
        fill->m_color = ReadColor(in, format.rgba);
    } else if (IsGradientFill(type)) {
        fill->m_type = type;
        fill->m_matrix = ReadMatrix(in);
        // Up to 255 entries. The loop variable is as wide as the count, and i < count stops it
        // before it could wrap.
        const uint8_t count = in.ReadU8();
        for (uint8_t i = 0; i < count; ++i) {
            swf::SwfGradientEntry entry;
            entry.ratio = in.ReadU8();
            entry.color = ReadColor(in, format.rgba);
            fill->m_gradient.push_back(entry);
        }
    } else if (IsBitmapFill(type)) {
        fill->m_type = SmoothedBitmapFill(type);
        if (format.play) fill->m_smoothed = IsSmoothedBitmapFill(type) ? 1 : 0;
        fill->m_bitmapId = static_cast<int16_t>(ids.MapBitmap(in.ReadU16()));
        fill->m_matrix = ReadMatrix(in);
    } else {
        // Its length is unknown, so nothing after it can be found.
        throw CSwfReadError("unknown fill style type");
    }
    return fill;
}

std::unique_ptr<swf::CLineStyle> ReadLineStyle(CSwfInput& in, const StyleFormat& format) {
    auto line = std::make_unique<swf::CLineStyle>();
    // The model keeps one byte of width: wider lines are held at the widest it has.
    const uint16_t width = in.ReadU16();
    // Example: a width of 300 is stored as 255, and when playing m_fullWidth keeps the 300.
    line->m_width = static_cast<uint8_t>(std::min<uint16_t>(width, 0xFF));
    if (format.play) line->m_fullWidth = width;
    line->m_color = ReadColor(in, format.rgba);
    return line;
}

// FILLSTYLEARRAY then LINESTYLEARRAY, into styles.
void ReadStyles(CSwfInput& in, const StyleFormat& format, const CIdMap& ids,
                swf::CShapeWStyle& styles) {
    const size_t fills = ReadStyleCount(in, format.extendedFills);
    for (size_t i = 0; i < fills; ++i) styles.m_fillStyles.push_back(ReadFillStyle(in, format, ids));
    // The line count always takes the 0xFF escape, whatever the fill format says.
    const size_t lines = ReadStyleCount(in, true);
    for (size_t i = 0; i < lines; ++i) styles.m_lineStyles.push_back(ReadLineStyle(in, format));
}

// Shape records up to and including the end record. styles is null where style changes
// may not bring new styles (SHAPE records); otherwise new styles switch the index widths
// for the records after them.
void ReadShapeRecords(CSwfInput& in, int fillBits, int lineBits, const StyleContext* styles,
                      ShapeRecords& records) {
    for (;;) {
        // A type bit of 0 means a style change. With all five flags 0 it is the end record, after
        // which the padding is dropped.
        if (!in.ReadFlag()) {
            const uint32_t flags = in.ReadUBits(5);
            if (flags == 0) {
                records.push_back(std::make_unique<CShapeRecord>());
                in.Align();
                return;
            }
            auto change = std::make_unique<swf::CStyleChangeRecord>();
            // The flag bits, high to low, are new styles, line style, fill 1, fill 0 and move. The
            // fields follow in the opposite order, move first.
            change->m_newStyles = (flags & 0x10) ? 1 : 0;
            change->m_hasLineStyle = (flags & 0x08) ? 1 : 0;
            change->m_hasFillStyle1 = (flags & 0x04) ? 1 : 0;
            change->m_hasFillStyle0 = (flags & 0x02) ? 1 : 0;
            change->m_hasMoveTo = (flags & 0x01) ? 1 : 0;
            if (change->m_hasMoveTo) {
                const int bits = static_cast<int>(in.ReadUBits(5));
                change->m_moveX = in.ReadSBits(bits);
                change->m_moveY = in.ReadSBits(bits);
            }
            // Indexes are read at the widths in force. Example: a fill width of 2 allows indexes 0
            // to 3.
            if (change->m_hasFillStyle0) change->m_fillStyle0 = static_cast<int32_t>(in.ReadUBits(fillBits));
            if (change->m_hasFillStyle1) change->m_fillStyle1 = static_cast<int32_t>(in.ReadUBits(fillBits));
            if (change->m_hasLineStyle) change->m_lineStyle = static_cast<int32_t>(in.ReadUBits(lineBits));
            // New styles come last in the record, and their widths apply only to the records after
            // it. fillBits and lineBits are this call's own copies.
            if (change->m_newStyles) {
                // Without a context there is no format to read the styles by, so the whole tag
                // fails.
                if (styles == nullptr) throw CSwfReadError("new styles in an outline without styles");
                ReadStyles(in, styles->format, styles->ids, change->m_styles);
                fillBits = static_cast<int>(in.ReadUBits(4));
                lineBits = static_cast<int>(in.ReadUBits(4));
            }
            records.push_back(std::move(change));
            continue;
        }
        const bool straight = in.ReadFlag();
        // The width is stored minus 2, so 0 to 15 means 2 to 17 bits.
        const int bits = static_cast<int>(in.ReadUBits(4)) + 2;
        if (straight) {
            auto edge = std::make_unique<swf::CStraightEdgeRecord>();
            // A general line has both deltas. Otherwise one flag picks vertical or horizontal, and
            // the other delta keeps its default.
            if (in.ReadFlag()) {  // general line
                edge->m_dx = in.ReadSBits(bits);
                edge->m_dy = in.ReadSBits(bits);
            } else if (in.ReadFlag()) {  // vertical
                edge->m_dy = in.ReadSBits(bits);
            } else {
                edge->m_dx = in.ReadSBits(bits);
            }
            records.push_back(std::move(edge));
        } else {
            auto curve = std::make_unique<swf::CCurvedEdgeRecord>();
            // The control delta comes first, then the anchor delta, both at the same width.
            curve->m_controlDx = in.ReadSBits(bits);
            curve->m_controlDy = in.ReadSBits(bits);
            curve->m_anchorDx = in.ReadSBits(bits);
            curve->m_anchorDy = in.ReadSBits(bits);
            records.push_back(std::move(curve));
        }
    }
}

std::unique_ptr<swf::CMorphFillStyle> ReadMorphFillStyle(CSwfInput& in, const CIdMap& ids,
                                                         bool play) {
    auto fill = std::make_unique<swf::CMorphFillStyle>();
    const uint8_t type = in.ReadU8();
    // Morph colours always carry alpha, whatever the tag.
    if (type == swf::kFillSolid) {
        fill->m_type = type;
        fill->m_startColor = ReadColor(in, true);
        fill->m_endColor = ReadColor(in, true);
    } else if (IsGradientFill(type)) {
        fill->m_type = type;
        fill->m_startMatrix = ReadMatrix(in);
        fill->m_endMatrix = ReadMatrix(in);
        // Each gradient entry holds its start and end ratio and colour side by side.
        const uint8_t count = in.ReadU8();
        for (uint8_t i = 0; i < count; ++i) {
            swf::SwfMorphGradientEntry entry;
            entry.startRatio = in.ReadU8();
            entry.startColor = ReadColor(in, true);
            entry.endRatio = in.ReadU8();
            entry.endColor = ReadColor(in, true);
            fill->m_gradient.push_back(entry);
        }
    } else if (IsBitmapFill(type)) {
        // The model keeps every morph bitmap fill as 0x41 and says by m_repeat which it is.
        fill->m_type = swf::kFillClippedBitmap;
        // Example: a hard repeating fill becomes type kFillClippedBitmap with m_repeat 1.
        fill->m_repeat = SmoothedBitmapFill(type) == swf::kFillRepeatingBitmap ? 1 : 0;
        if (play) fill->m_smoothed = IsSmoothedBitmapFill(type) ? 1 : 0;
        fill->m_bitmapId = static_cast<int16_t>(ids.MapBitmap(in.ReadU16()));
        fill->m_startMatrix = ReadMatrix(in);
        fill->m_endMatrix = ReadMatrix(in);
    } else {
        throw CSwfReadError("unknown morph fill style type");
    }
    return fill;
}

std::unique_ptr<swf::CMorphLineStyle> ReadMorphLineStyle(CSwfInput& in) {
    auto line = std::make_unique<swf::CMorphLineStyle>();
    // Widths are read signed and kept at full size, unlike the single byte of a shape's line
    // width.
    line->m_startWidth = in.ReadS16();
    line->m_endWidth = in.ReadS16();
    line->m_startColor = ReadColor(in, true);
    line->m_endColor = ReadColor(in, true);
    return line;
}

void ReadShapeInto(CSwfInput& in, swf::CShape& shape) {
    // Bare records carry their own widths and cannot bring new styles, so a style change that asks
    // for them throws.
    const int fillBits = static_cast<int>(in.ReadUBits(4));
    const int lineBits = static_cast<int>(in.ReadUBits(4));
    ReadShapeRecords(in, fillBits, lineBits, nullptr, shape.m_records);
}

}  // namespace

std::unique_ptr<swf::CDefineShape> ReadDefineShape(CSwfInput& in, int tagVersion, CIdMap& ids,
                                                   ReadPurpose purpose) {
    auto shape = std::make_unique<swf::CDefineShape>();
    shape->m_id = static_cast<int16_t>(ids.Define(in.ReadU16()));
    // DefineShape and DefineShape2 both become model version 2.
    shape->m_version = tagVersion >= 3 ? 3 : 2;
    shape->m_bounds = ReadRect(in);
    // Colours carry alpha from version 3 on, and fill counts take the escape from version 2 on.
    // The same context lets style changes bring new arrays in the same format.
    const StyleContext styles{{tagVersion >= 3, tagVersion >= 2, purpose == ReadPurpose::Play},
                              ids};
    ReadStyles(in, styles.format, ids, shape->m_styles);
    const int fillBits = static_cast<int>(in.ReadUBits(4));
    const int lineBits = static_cast<int>(in.ReadUBits(4));
    ReadShapeRecords(in, fillBits, lineBits, &styles, shape->m_styles.m_records);
    return shape;
}

std::unique_ptr<swf::CShape> ReadShape(CSwfInput& in) {
    auto shape = std::make_unique<swf::CShape>();
    ReadShapeInto(in, *shape);
    return shape;
}

std::unique_ptr<swf::CDefineMorphShape> ReadDefineMorphShape(CSwfInput& in, CIdMap& ids,
                                                             ReadPurpose purpose) {
    auto morph = std::make_unique<swf::CDefineMorphShape>();
    morph->m_id = static_cast<int16_t>(ids.Define(in.ReadU16()));
    morph->m_startBounds = ReadRect(in);
    morph->m_endBounds = ReadRect(in);
    // The offset counts from just after itself. Example: if it is read at 40, the input stands at
    // 44, and an offset of 120 puts the end edges at 164.
    const uint32_t endEdgesOffset = in.ReadU32();
    const size_t endEdges = in.Position() + endEdgesOffset;
    // The morph fill and line counts both always take the 0xFF escape.
    const size_t fills = ReadStyleCount(in, true);
    const bool play = purpose == ReadPurpose::Play;
    for (size_t i = 0; i < fills; ++i)
        morph->m_fillStyles.push_back(ReadMorphFillStyle(in, ids, play));
    const size_t lines = ReadStyleCount(in, true);
    for (size_t i = 0; i < lines; ++i) morph->m_lineStyles.push_back(ReadMorphLineStyle(in));
    ReadShapeInto(in, morph->m_startEdges);
    // Seeking, instead of running on from the start edges, passes over any bytes left between the
    // two outlines.
    in.Seek(endEdges);
    ReadShapeInto(in, morph->m_endEdges);
    return morph;
}

}  // namespace kino::swfimport
