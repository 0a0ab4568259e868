/*
 * Writes and reads the vector shape classes as versioned field sequences, where every reader must
 * consume exactly the bytes its writer produced, in the same order. Styles and records travel as
 * object lists whose elements carry class records, while styled record lists and morph edge lists
 * are written inline inside their owner. A style-change record embeds a whole styled record list,
 * so reading can recurse through records, styles and records again. Shape records share one base
 * part whose kind byte must match the class being read. Morph data keeps its end values ahead of
 * its start values.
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
#include "swf/definemorphshape.h"
#include "swf/defineshape.h"
#include "swf/fillstyle.h"
#include "swf/linestyle.h"
#include "swf/shape.h"
#include "swf/shaperecord.h"
#include "swf/shapewstyle.h"
#include "swf/swfcolors.h"

// Persistent forms of vector shapes: fill and line styles, shape records, record
// lists with and without styles, shape and morph shape definitions, morph styles.
// CShapeWStyle is only ever held by value, so it travels inline and has no class
// record; CShape is inline inside morph shapes but owned by pointer as a font glyph,
// so it has both forms.

namespace kino::model {

namespace {

using Cause = CArchiveException::Cause;

// Bytes per entry handed to ReadCount in ReadFillStyle: one ratio byte plus the four colour bytes
// of ReadRgba, so 3 entries take 15 bytes.
constexpr size_t kGradientEntryBytes = 5;       // ratio, red, green, blue, alpha
// Twice the plain entry: start ratio, start colour, end ratio, end colour, as the loop in
// ReadMorphFillStyle reads them.
constexpr size_t kMorphGradientEntryBytes = 10;  // the same at the start, then at the end

// Colours are always four single bytes in red, green, blue, alpha order, and ReadRgba must keep
// that order.
void WriteRgba(CArchiveWriter& ar, const swf::SwfRgba& c) {
    ar.WriteByte(c.r);
    ar.WriteByte(c.g);
    ar.WriteByte(c.b);
    ar.WriteByte(c.a);
}

swf::SwfRgba ReadRgba(CArchiveReader& ar) {
    swf::SwfRgba c;
    c.r = ar.ReadByte();
    c.g = ar.ReadByte();
    c.b = ar.ReadByte();
    c.a = ar.ReadByte();
    return c;
}

// --- Styles -------------------------------------------------------------------

void WriteFillStyle(CArchiveWriter& ar, const swf::CFillStyle& f) {
    // Every field is written whatever m_type says, so solid, gradient and bitmap fills all share
    // one layout: version, gradient count and entries, matrix, 16-bit bitmap id, type byte, solid
    // colour.
    WriteFormVersion(ar);
    ar.WriteCount(f.m_gradient.size());
    for (const swf::SwfGradientEntry& e : f.m_gradient) {
        ar.WriteByte(e.ratio);
        WriteRgba(ar, e.color);
    }
    WriteMatrixForm(ar, f.m_matrix);
    ar.WriteShort(f.m_bitmapId);
    ar.WriteByte(f.m_type);
    WriteRgba(ar, f.m_color);
}

// The class record's version is ignored; SkipFormVersion consumes the leading version that
// WriteFormVersion wrote.
void ReadFillStyle(CArchiveReader& ar, swf::CFillStyle& f, uint32_t) {
    SkipFormVersion(ar);
    const uint32_t count = ar.ReadCount(kGradientEntryBytes);
    // The entries are sized first and then filled in place, so a count of 2 reads two ratio bytes
    // and two colours, 10 bytes in all.
    f.m_gradient.resize(count);  // bounded by the bytes that remain
    for (swf::SwfGradientEntry& e : f.m_gradient) {
        e.ratio = ar.ReadByte();
        e.color = ReadRgba(ar);
    }
    ReadMatrixForm(ar, f.m_matrix);
    f.m_bitmapId = ar.ReadShort();
    f.m_type = ar.ReadByte();
    f.m_color = ReadRgba(ar);
}

// A line style is its version, the width as a single byte, then the colour.
void WriteLineStyle(CArchiveWriter& ar, const swf::CLineStyle& l) {
    WriteFormVersion(ar);
    ar.WriteByte(l.m_width);
    WriteRgba(ar, l.m_color);
}

void ReadLineStyle(CArchiveReader& ar, swf::CLineStyle& l, uint32_t) {
    SkipFormVersion(ar);
    l.m_width = ar.ReadByte();
    l.m_color = ReadRgba(ar);
}

// Each gradient entry holds start before end, but the members after the list go end first: end
// colour, start colour, end matrix, start matrix, then 16-bit bitmap id, repeat byte and type
// byte.
void WriteMorphFillStyle(CArchiveWriter& ar, const swf::CMorphFillStyle& f) {
    WriteFormVersion(ar);
    ar.WriteCount(f.m_gradient.size());
    for (const swf::SwfMorphGradientEntry& e : f.m_gradient) {
        ar.WriteByte(e.startRatio);
        WriteRgba(ar, e.startColor);
        ar.WriteByte(e.endRatio);
        WriteRgba(ar, e.endColor);
    }
    WriteRgba(ar, f.m_endColor);
    WriteRgba(ar, f.m_startColor);
    WriteMatrixForm(ar, f.m_endMatrix);
    WriteMatrixForm(ar, f.m_startMatrix);
    ar.WriteShort(f.m_bitmapId);
    ar.WriteByte(f.m_repeat);
    ar.WriteByte(f.m_type);
}

// Must mirror WriteMorphFillStyle exactly, including the end-before-start order of colours and
// matrices after the gradient.
void ReadMorphFillStyle(CArchiveReader& ar, swf::CMorphFillStyle& f, uint32_t) {
    SkipFormVersion(ar);
    const uint32_t count = ar.ReadCount(kMorphGradientEntryBytes);
    f.m_gradient.resize(count);
    for (swf::SwfMorphGradientEntry& e : f.m_gradient) {
        e.startRatio = ar.ReadByte();
        e.startColor = ReadRgba(ar);
        e.endRatio = ar.ReadByte();
        e.endColor = ReadRgba(ar);
    }
    f.m_endColor = ReadRgba(ar);
    f.m_startColor = ReadRgba(ar);
    ReadMatrixForm(ar, f.m_endMatrix);
    ReadMatrixForm(ar, f.m_startMatrix);
    f.m_bitmapId = ar.ReadShort();
    f.m_repeat = ar.ReadByte();
    f.m_type = ar.ReadByte();
}

// Colours end then start, then both widths as 16-bit values, end width first.
void WriteMorphLineStyle(CArchiveWriter& ar, const swf::CMorphLineStyle& l) {
    WriteFormVersion(ar);
    WriteRgba(ar, l.m_endColor);
    WriteRgba(ar, l.m_startColor);
    ar.WriteShort(l.m_endWidth);
    ar.WriteShort(l.m_startWidth);
}

void ReadMorphLineStyle(CArchiveReader& ar, swf::CMorphLineStyle& l, uint32_t) {
    SkipFormVersion(ar);
    l.m_endColor = ReadRgba(ar);
    l.m_startColor = ReadRgba(ar);
    l.m_endWidth = ar.ReadShort();
    l.m_startWidth = ar.ReadShort();
}

// --- Shape records ------------------------------------------------------------

// Every record opens with the base's part: its version and its kind. The kind is the
// class's own; a file that gives another one would have the shape writer treat the
// record as what it is not, so it is refused.
void WriteRecordBase(CArchiveWriter& ar, const swf::CShapeRecord& r) {
    WriteFormVersion(ar);
    ar.WriteByte(r.m_kind);
}

// Takes the record as const because it only checks: the kind already held by the object built for
// the stored class name is compared with the stored byte, and nothing is assigned.
void ReadRecordBase(CArchiveReader& ar, const swf::CShapeRecord& r) {
    SkipFormVersion(ar);
    if (ar.ReadByte() != r.m_kind) throw CArchiveException(Cause::BadFormat);
}

// An end record is only the base part; it is the base class itself registered under
// "CShapeRecord".
void WriteEndRecord(CArchiveWriter& ar, const swf::CShapeRecord& r) { WriteRecordBase(ar, r); }

void ReadEndRecord(CArchiveReader& ar, swf::CShapeRecord& r, uint32_t) { ReadRecordBase(ar, r); }

// Declared ahead because a style-change record embeds a styled record list, which holds records in
// turn.
void WriteShapeWStyleForm(CArchiveWriter& ar, const swf::CShapeWStyle& s);
void ReadShapeWStyleForm(CArchiveReader& ar, swf::CShapeWStyle& s);

// Base part first, then a second version of the style-change part itself; the inline styles are
// written even when m_newStyles is zero, so the layout never depends on the flags.
void WriteStyleChange(CArchiveWriter& ar, const swf::CStyleChangeRecord& r) {
    WriteRecordBase(ar, r);
    WriteFormVersion(ar);
    ar.WriteInt(r.m_hasFillStyle0);
    ar.WriteInt(r.m_hasFillStyle1);
    ar.WriteInt(r.m_hasLineStyle);
    ar.WriteInt(r.m_hasMoveTo);
    ar.WriteInt(r.m_newStyles);
    ar.WriteInt(r.m_moveX);
    ar.WriteInt(r.m_moveY);
    WriteShapeWStyleForm(ar, r.m_styles);
    ar.WriteInt(r.m_fillStyle0);
    ar.WriteInt(r.m_fillStyle1);
    ar.WriteInt(r.m_lineStyle);
}

// The nested ReadShapeWStyleForm may read further records, so a malformed file can fail deep
// inside this call.
void ReadStyleChange(CArchiveReader& ar, swf::CStyleChangeRecord& r, uint32_t) {
    ReadRecordBase(ar, r);
    SkipFormVersion(ar);
    r.m_hasFillStyle0 = ar.ReadInt();
    r.m_hasFillStyle1 = ar.ReadInt();
    r.m_hasLineStyle = ar.ReadInt();
    r.m_hasMoveTo = ar.ReadInt();
    r.m_newStyles = ar.ReadInt();
    r.m_moveX = ar.ReadInt();
    r.m_moveY = ar.ReadInt();
    ReadShapeWStyleForm(ar, r.m_styles);
    r.m_fillStyle0 = ar.ReadInt();
    r.m_fillStyle1 = ar.ReadInt();
    r.m_lineStyle = ar.ReadInt();
}

// Base part, own version, then the two deltas as 32-bit values.
void WriteStraightEdge(CArchiveWriter& ar, const swf::CStraightEdgeRecord& r) {
    WriteRecordBase(ar, r);
    WriteFormVersion(ar);
    ar.WriteInt(r.m_dx);
    ar.WriteInt(r.m_dy);
}

void ReadStraightEdge(CArchiveReader& ar, swf::CStraightEdgeRecord& r, uint32_t) {
    ReadRecordBase(ar, r);
    SkipFormVersion(ar);
    r.m_dx = ar.ReadInt();
    r.m_dy = ar.ReadInt();
}

// Anchor before control, unlike the members' order.
void WriteCurvedEdge(CArchiveWriter& ar, const swf::CCurvedEdgeRecord& r) {
    WriteRecordBase(ar, r);
    WriteFormVersion(ar);
    ar.WriteInt(r.m_anchorDx);
    ar.WriteInt(r.m_anchorDy);
    ar.WriteInt(r.m_controlDx);
    ar.WriteInt(r.m_controlDy);
}

// Reads anchor before control, as written; swapping the pairs would silently exchange the curve's
// anchor and control points.
void ReadCurvedEdge(CArchiveReader& ar, swf::CCurvedEdgeRecord& r, uint32_t) {
    ReadRecordBase(ar, r);
    SkipFormVersion(ar);
    r.m_anchorDx = ar.ReadInt();
    r.m_anchorDy = ar.ReadInt();
    r.m_controlDx = ar.ReadInt();
    r.m_controlDy = ar.ReadInt();
}

// --- Record lists -------------------------------------------------------------

// Inline: int32 1, then the fill styles, line styles and records as object arrays.
void WriteShapeWStyleForm(CArchiveWriter& ar, const swf::CShapeWStyle& s) {
    WriteFormVersion(ar);
    WriteForeignList<swf::CFillStyle>(ar, s.m_fillStyles);
    WriteForeignList<swf::CLineStyle>(ar, s.m_lineStyles);
    // The records go through the CShapeRecord base, under which all four record classes are
    // registered, so one list can mix end, style-change and edge records.
    WriteForeignList<swf::CShapeRecord>(ar, s.m_records);
}

void ReadShapeWStyleForm(CArchiveReader& ar, swf::CShapeWStyle& s) {
    SkipFormVersion(ar);
    s.m_fillStyles = ReadForeignList<swf::CFillStyle>(ar);
    s.m_lineStyles = ReadForeignList<swf::CLineStyle>(ar);
    s.m_records = ReadForeignList<swf::CShapeRecord>(ar);
}

// int32 1, then the records as an object array; inline in morph shapes, the payload
// of a glyph's class record in fonts.
void WriteShapeForm(CArchiveWriter& ar, const swf::CShape& s) {
    WriteFormVersion(ar);
    WriteForeignList<swf::CShapeRecord>(ar, s.m_records);
}

void ReadShapeForm(CArchiveReader& ar, swf::CShape& s) {
    SkipFormVersion(ar);
    s.m_records = ReadForeignList<swf::CShapeRecord>(ar);
}

// Adapts ReadShapeForm to the registered reader's shape, ignoring the record version;
// WriteShapeForm already fits and is registered directly.
void ReadShape(CArchiveReader& ar, swf::CShape& s, uint32_t) { ReadShapeForm(ar, s); }

// --- Definitions --------------------------------------------------------------

void WriteDefineShape(CArchiveWriter& ar, const swf::CDefineShape& d) {
    // The define-object part comes first, then this class's own version, the shape version, the
    // bounds and the inline styles.
    WriteDefineObjectForm(ar, d);
    WriteFormVersion(ar);
    ar.WriteInt(d.m_version);
    // Bounds go maximum first on each axis: xMax, xMin, yMax, yMin.
    ar.WriteInt(d.m_bounds.xMax);
    ar.WriteInt(d.m_bounds.xMin);
    ar.WriteInt(d.m_bounds.yMax);
    ar.WriteInt(d.m_bounds.yMin);
    WriteShapeWStyleForm(ar, d.m_styles);
}

void ReadDefineShape(CArchiveReader& ar, swf::CDefineShape& d, uint32_t) {
    ReadDefineObjectForm(ar, d);
    SkipFormVersion(ar);
    d.m_version = ar.ReadInt();
    d.m_bounds.xMax = ar.ReadInt();
    d.m_bounds.xMin = ar.ReadInt();
    d.m_bounds.yMax = ar.ReadInt();
    d.m_bounds.yMin = ar.ReadInt();
    ReadShapeWStyleForm(ar, d.m_styles);
}

// The end state comes first throughout: end bounds before start bounds, end edges
// before start edges.
void WriteDefineMorphShape(CArchiveWriter& ar, const swf::CDefineMorphShape& d) {
    WriteDefineObjectForm(ar, d);
    WriteFormVersion(ar);
    ar.WriteInt(d.m_extra);
    WriteForeignList<swf::CMorphFillStyle>(ar, d.m_fillStyles);
    WriteForeignList<swf::CMorphLineStyle>(ar, d.m_lineStyles);
    // One loop body serves both rectangles, end first, eight 32-bit values in all; the read loop
    // lists them in the same order.
    for (const swf::SwfRect* r : {&d.m_endBounds, &d.m_startBounds}) {
        ar.WriteInt(r->xMax);
        ar.WriteInt(r->xMin);
        ar.WriteInt(r->yMax);
        ar.WriteInt(r->yMin);
    }
    // Edge lists use the inline shape form, so no class record precedes them here, unlike a glyph.
    WriteShapeForm(ar, d.m_endEdges);
    WriteShapeForm(ar, d.m_startEdges);
}

void ReadDefineMorphShape(CArchiveReader& ar, swf::CDefineMorphShape& d, uint32_t) {
    ReadDefineObjectForm(ar, d);
    SkipFormVersion(ar);
    d.m_extra = ar.ReadInt();
    d.m_fillStyles = ReadForeignList<swf::CMorphFillStyle>(ar);
    d.m_lineStyles = ReadForeignList<swf::CMorphLineStyle>(ar);
    for (swf::SwfRect* r : {&d.m_endBounds, &d.m_startBounds}) {
        r->xMax = ar.ReadInt();
        r->xMin = ar.ReadInt();
        r->yMax = ar.ReadInt();
        r->yMin = ar.ReadInt();
    }
    ReadShapeForm(ar, d.m_endEdges);
    ReadShapeForm(ar, d.m_startEdges);
}

}  // namespace

// Every form is registered with schema 1; the record subclasses name CShapeRecord as their second
// type, the base through which record lists hold them.
void RegisterShapeForms() {
    RegisterForm<swf::CFillStyle, swf::CFillStyle>("CFillStyle", 1, &WriteFillStyle,
                                                   &ReadFillStyle);
    RegisterForm<swf::CLineStyle, swf::CLineStyle>("CLineStyle", 1, &WriteLineStyle,
                                                   &ReadLineStyle);

    // The base class stands for the end record, so WriteEndRecord writes only the shared part.
    RegisterForm<swf::CShapeRecord, swf::CShapeRecord>("CShapeRecord", 1, &WriteEndRecord,
                                                       &ReadEndRecord);
    RegisterForm<swf::CStyleChangeRecord, swf::CShapeRecord>(
        "CStyleChangeRecord", 1, &WriteStyleChange, &ReadStyleChange);
    RegisterForm<swf::CStraightEdgeRecord, swf::CShapeRecord>(
        "CStraightEdgeRecord", 1, &WriteStraightEdge, &ReadStraightEdge);
    RegisterForm<swf::CCurvedEdgeRecord, swf::CShapeRecord>("CCurvedEdgeRecord", 1,
                                                            &WriteCurvedEdge, &ReadCurvedEdge);

    // CShape needs a class record for the glyph case, so it is registered even though morph shapes
    // store it inline.
    RegisterForm<swf::CShape, swf::CShape>("CShape", 1, &WriteShapeForm, &ReadShape);

    RegisterForm<swf::CDefineShape, swf::CDefineShape>("CDefineShape", 1, &WriteDefineShape,
                                                       &ReadDefineShape);
    RegisterForm<swf::CDefineMorphShape, swf::CDefineMorphShape>(
        "CDefineMorphShape", 1, &WriteDefineMorphShape, &ReadDefineMorphShape);
    RegisterForm<swf::CMorphFillStyle, swf::CMorphFillStyle>(
        "CMorphFillStyle", 1, &WriteMorphFillStyle, &ReadMorphFillStyle);
    RegisterForm<swf::CMorphLineStyle, swf::CMorphLineStyle>(
        "CMorphLineStyle", 1, &WriteMorphLineStyle, &ReadMorphLineStyle);
}

}  // namespace kino::model
