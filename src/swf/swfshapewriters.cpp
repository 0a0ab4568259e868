/*
 * Writes shape definitions: fill and line style arrays, the bit-packed shape records that draw
 * with them, and the DefineShape3 tag that wraps them. Callers build a CSwfShapeWithStyle or
 * CSwfShape by adding styles and records, and the shape works out how many bits a style index
 * needs and passes those widths to the records, of which only style changes use them. Straight and
 * curved edges whose deltas exceed one record's range are written as several records that together
 * land on the same end point. Records go out bit by bit into one stream; only style arrays, end
 * records and the close of a SHAPEWITHSTYLE force byte alignment.
 */
#include "swf/swfshapewriters.h"

#include <algorithm>
#include <cstdlib>

#include "swf/swfcodes.h"

namespace kino::swf {

namespace {

// NumBits - 2 has four bits, so an edge delta has at most 17 bits with its sign.
constexpr int64_t kMaxEdgeDelta = 65535;

// Casts to the unsigned two's complement pattern without going through FitSigned; callers size
// bits with EdgeBits first so every delta fits.
void WriteSigned(CSwfStream& out, int64_t v, int bits) {
    out.WriteBits(static_cast<uint32_t>(v), bits);
}

// Shape styles here always carry RGBA, four bytes per colour.
void WriteRgba(CSwfStream& out, const SwfRgba& c) { CSwfColor(c.r, c.g, c.b, c.a).Write(out); }

// Edge width: sign-magnitude sizing, but never below 2 (the field stores NumBits - 2).
int EdgeBits(int32_t a, int32_t b, int32_t c = 0, int32_t d = 0) {
    return std::max(2, MinBits(MaxAbs(a, b, c, d), 1));
}

void WriteOneStraightEdge(CSwfStream& out, int32_t dx, int32_t dy) {
    const int bits = EdgeBits(dx, dy);
    out.WriteBits(1, 1);  // edge
    out.WriteBits(1, 1);  // straight
    out.WriteBits(static_cast<uint32_t>(bits - 2), 4);
    // Picks the shortest form: a general line needs both deltas, while an axis-aligned edge stores
    // one delta after a vertical flag. Example: (0, 40) goes out as vertical with dy 40, and (25,
    // 0) as horizontal with dx 25.
    if (dx != 0 && dy != 0) {
        out.WriteBits(1, 1);  // general line
        WriteSigned(out, dx, bits);
        WriteSigned(out, dy, bits);
    } else if (dx == 0) {
        out.WriteBits(0, 1);
        out.WriteBits(1, 1);  // vertical, also for a zero-length edge
        WriteSigned(out, dy, bits);
    } else {
        out.WriteBits(0, 1);
        out.WriteBits(0, 1);  // horizontal
        WriteSigned(out, dx, bits);
    }
}

// Works in 64 bits, so even INT32_MIN widened from a record field negates without overflow.
int64_t Magnitude(int64_t v) { return v < 0 ? -v : v; }

// Halves toward minus infinity, so that split curves stay on whole twips.
int64_t Half(int64_t v) { return v >> 1; }

void WriteCurve(CSwfStream& out, int64_t cx, int64_t cy, int64_t ax, int64_t ay) {
    // A curve whose four deltas all lie within kMaxEdgeDelta goes out as one record, and inside
    // this branch the casts to 32 bits lose nothing.
    if (std::max({Magnitude(cx), Magnitude(cy), Magnitude(ax), Magnitude(ay)}) <= kMaxEdgeDelta) {
        const auto cx32 = static_cast<int32_t>(cx), cy32 = static_cast<int32_t>(cy),
                   ax32 = static_cast<int32_t>(ax), ay32 = static_cast<int32_t>(ay);
        const int bits = EdgeBits(cx32, cy32, ax32, ay32);
        out.WriteBits(1, 1);  // edge
        out.WriteBits(0, 1);  // curved
        out.WriteBits(static_cast<uint32_t>(bits - 2), 4);
        WriteSigned(out, cx32, bits);
        WriteSigned(out, cy32, bits);
        WriteSigned(out, ax32, bits);
        WriteSigned(out, ay32, bits);
        return;
    }
    // De Casteljau at t = 1/2 over P0 = 0, P1 = control, P2 = control + anchor. The
    // halves end exactly at P2 whatever the rounding of the inner points.
    const int64_t p2x = cx + ax, p2y = cy + ay;
    // Example: control (100000, 0) and anchor (0, 0) give p2 100000, m01 50000, m12 100000 and
    // midpoint 75000; the halves get control 50000 with anchor 25000, and control 25000 with
    // anchor 0, which add back to 100000. Each half spans about half the original, so the
    // recursion ends.
    const int64_t m01x = Half(cx), m01y = Half(cy);
    const int64_t m12x = Half(cx + p2x), m12y = Half(cy + p2y);
    const int64_t mx = Half(m01x + m12x), my = Half(m01y + m12y);
    // The first half runs from the start to the midpoint and the second from the midpoint to p2,
    // each expressed as deltas from its own start point.
    WriteCurve(out, m01x, m01y, mx - m01x, my - m01y);
    WriteCurve(out, m12x - mx, m12y - my, p2x - m12x, p2y - m12y);
}

}  // namespace

int StyleIndexBits(size_t count) {
    // The result is both the width of later index fields and the value of the four-bit count
    // written for it, so it is clamped to kMaxFourBitCount.
    return std::min(MinBits(static_cast<uint32_t>(count), 0), kMaxFourBitCount);
}

void WriteStyleCount(CSwfStream& out, size_t count) {
    // Exactly 255 already needs the escape because a single 0xFF byte is the escape marker: 254 is
    // one byte, while 255 is 0xFF followed by the word 255.
    if (count < 0xFF) {
        out.WriteByte(static_cast<uint32_t>(count));
    } else {
        out.WriteByte(0xFF);
        out.WriteWord(static_cast<uint32_t>(count));
    }
}

// --- styles ---

std::unique_ptr<CSwfFillStyle> CSwfFillStyle::Solid(const SwfRgba& color) {
    // Constructs through new because the constructor is private and make_unique cannot reach it;
    // members the form does not use keep their defaults.
    std::unique_ptr<CSwfFillStyle> s(new CSwfFillStyle(Form::Solid, kFillSolid));
    s->color_ = color;
    return s;
}

std::unique_ptr<CSwfFillStyle> CSwfFillStyle::Gradient(uint8_t type,
                                                       std::unique_ptr<CSwfMatrix> matrix,
                                                       std::vector<SwfGradientEntry> entries) {
    std::unique_ptr<CSwfFillStyle> s(new CSwfFillStyle(Form::Gradient, type));
    s->matrix_ = std::move(matrix);
    s->gradient_ = std::move(entries);
    return s;
}

std::unique_ptr<CSwfFillStyle> CSwfFillStyle::Bitmap(uint8_t type, uint16_t bitmapId,
                                                     std::unique_ptr<CSwfMatrix> matrix) {
    std::unique_ptr<CSwfFillStyle> s(new CSwfFillStyle(Form::Bitmap, type));
    s->bitmapId_ = bitmapId;
    s->matrix_ = std::move(matrix);
    return s;
}

// Each form writes the type byte and then its own fields; the gradient and bitmap forms
// dereference matrix_, so their factories need a non-null matrix.
void CSwfFillStyle::Write(CSwfStream& out) {
    out.WriteByte(type_);
    switch (form_) {
        case Form::Solid:
            WriteRgba(out, color_);
            break;
        case Form::Gradient:
            matrix_->Write(out);
            // One count byte; longer gradients are not produced here.
            out.WriteByte(static_cast<uint32_t>(gradient_.size()));
            for (const SwfGradientEntry& e : gradient_) {
                out.WriteByte(e.ratio);
                WriteRgba(out, e.color);
            }
            break;
        case Form::Bitmap:
            // Bitmap order is id before matrix, the reverse of the gradient form, where the matrix
            // comes first.
            out.WriteWord(bitmapId_);
            matrix_->Write(out);
            break;
    }
}

// The width goes out as a 16-bit word, followed by the colour with alpha.
void CSwfLineStyle::Write(CSwfStream& out) {
    out.WriteWord(width_);
    WriteRgba(out, color_);
}

// --- shape records ---

void CSwfStyleChange::SetMoveTo(int32_t x, int32_t y) {
    hasMove_ = true;
    moveX_ = x;
    moveY_ = y;
}

void CSwfStyleChange::SetFillStyle0(int32_t index) {
    hasFill0_ = true;
    fill0_ = index;
}

void CSwfStyleChange::SetFillStyle1(int32_t index) {
    hasFill1_ = true;
    fill1_ = index;
}

void CSwfStyleChange::SetLineStyle(int32_t index) {
    hasLine_ = true;
    line_ = index;
}

// Takes ownership of both arrays; even with both empty the record counts as declaring new styles,
// so AddStyleChange resets the index widths for the records after it.
void CSwfStyleChange::SetNewStyles(CSwfFillStyleArray fills, CSwfLineStyleArray lines) {
    newStyles_ = true;
    fills_ = std::move(fills);
    lines_ = std::move(lines);
}

void CSwfStyleChange::Write(CSwfStream& out) {
    // Six flag bits in fixed order: type 0, then new styles, line, fill 1, fill 0 and move; with
    // no setter called they are all zero, the same bits CSwfEndShape writes.
    out.WriteBits(0, 1);  // non-edge
    out.WriteBits(newStyles_ ? 1 : 0, 1);
    out.WriteBits(hasLine_ ? 1 : 0, 1);
    out.WriteBits(hasFill1_ ? 1 : 0, 1);
    out.WriteBits(hasFill0_ ? 1 : 0, 1);
    out.WriteBits(hasMove_ ? 1 : 0, 1);
    if (hasMove_) {
        // The move-to point uses the five-bit count of matrix and rectangle fields, not the edge
        // form that stores NumBits - 2.
        const int bits = CountedSignedBits(MaxAbs(moveX_, moveY_));
        out.WriteBits(static_cast<uint32_t>(bits), 5);
        out.WriteBits(FitSigned(moveX_, bits), bits);
        out.WriteBits(FitSigned(moveY_, bits), bits);
    }
    // Index widths come from the enclosing shape through SetFillBits and SetLineBits, set before
    // this Write runs.
    if (hasFill0_) out.WriteBits(static_cast<uint32_t>(fill0_), fillBits_);
    if (hasFill1_) out.WriteBits(static_cast<uint32_t>(fill1_), fillBits_);
    if (hasLine_) out.WriteBits(static_cast<uint32_t>(line_), lineBits_);
    if (newStyles_) {
        // Style arrays start on a byte boundary; the two four-bit counts after them fill exactly
        // one byte, so the next record begins aligned again.
        out.FlushBits();
        fills_.Write(out);
        lines_.Write(out);
        out.WriteBits(static_cast<uint32_t>(StyleIndexBits(fills_.Count())), 4);
        out.WriteBits(static_cast<uint32_t>(StyleIndexBits(lines_.Count())), 4);
    }
}

void CSwfStraightEdge::Write(CSwfStream& out) {
    const int64_t dx = dx_, dy = dy_;
    const int64_t longest = std::max(Magnitude(dx), Magnitude(dy));
    // pieces is the ceiling of longest / 65535, and at least 1 so that a zero-length edge still
    // writes one record.
    const int64_t pieces = std::max<int64_t>(1, (longest + kMaxEdgeDelta - 1) / kMaxEdgeDelta);
    // Cumulative rounding: the pieces add up to the whole edge exactly.
    int64_t doneX = 0, doneY = 0;
    for (int64_t i = 1; i <= pieces; ++i) {
        // Example: dx 150000 and dy 10 give 3 pieces; x reaches 50000, 100000 and 150000, and y
        // reaches 3, 6 and 10, so the y deltas are 3, 3 and 4 and both sums are exact. The 64-bit
        // products keep dx * i from overflowing.
        const int64_t x = dx * i / pieces, y = dy * i / pieces;
        WriteOneStraightEdge(out, static_cast<int32_t>(x - doneX), static_cast<int32_t>(y - doneY));
        doneX = x;
        doneY = y;
    }
}

void CSwfCurvedEdge::Write(CSwfStream& out) {
    WriteCurve(out, controlDx_, controlDy_, anchorDx_, anchorDy_);
}

void CSwfEndShape::Write(CSwfStream& out) {
    // Six zero bits: a non-edge record with all five flags clear.
    out.WriteBits(0, 6);
    out.FlushBits();
}

// --- shapes ---

void CSwfShape::AddRecord(std::unique_ptr<CSwfShapeRecord> record) {
    // Null records are dropped.
    if (record) records_.push_back(std::move(record));
}

void CSwfShape::Write(CSwfStream& out) {
    // Widths are pushed into each record just before it writes, so whatever SetNumFillBits and
    // SetNumLineBits hold at Write time applies. No flush follows the records, so any byte
    // alignment at the end comes from an end record added last.
    out.WriteBits(static_cast<uint32_t>(fillBits_), 4);
    out.WriteBits(static_cast<uint32_t>(lineBits_), 4);
    for (auto& record : records_) {
        record->SetFillBits(fillBits_);
        record->SetLineBits(lineBits_);
        record->Write(out);
    }
}

void CSwfShapeWithStyle::FinishStyles() {
    // Counts only the styles added so far, so all AddFillStyle and AddLineStyle calls must come
    // first; these widths head the record list and also start the running widths.
    fillBits_ = curFillBits_ = StyleIndexBits(fills_.Count());
    lineBits_ = curLineBits_ = StyleIndexBits(lines_.Count());
}

void CSwfShapeWithStyle::AddStyleChange(std::unique_ptr<CSwfStyleChange> record) {
    if (!record) return;
    // The record gets the widths in force before it; if it declares new styles, the widths for its
    // arrays then take over. Example: with 3 initial fills, a change declaring 20 fills writes its
    // own fill index at the width for 3, and later records use the width for 20.
    record->SetFillBits(curFillBits_);
    record->SetLineBits(curLineBits_);
    if (record->HasNewStyles()) {
        curFillBits_ = StyleIndexBits(record->NewFillCount());
        curLineBits_ = StyleIndexBits(record->NewLineCount());
    }
    records_.push_back(std::move(record));
}

void CSwfShapeWithStyle::AddEdge(std::unique_ptr<CSwfShapeRecord> record) {
    // Edges go in without widths; they do not override the base class's no-op SetFillBits and
    // SetLineBits.
    if (record) records_.push_back(std::move(record));
}

void CSwfShapeWithStyle::Write(CSwfStream& out) {
    fills_.Write(out);
    lines_.Write(out);
    out.WriteBits(static_cast<uint32_t>(fillBits_), 4);
    out.WriteBits(static_cast<uint32_t>(lineBits_), 4);
    for (auto& record : records_) record->Write(out);
    // Pads after the last record whether or not an end record already aligned it.
    out.FlushBits();
}

void CSwfDefineShape3::Write(CSwfStream& out) {
    // The body goes to its own stream first, so its total size is known for the tag header that is
    // written ahead of it.
    CSwfStream body;
    body.WriteWord(id_);
    CSwfRect(bounds_.xMin, bounds_.xMax, bounds_.yMin, bounds_.yMax).Write(body);
    shape_.Write(body);
    out.WriteTagHeader(kTagDefineShape3, body.TotalSize(), &body);
}

}  // namespace kino::swf
