/*
 * Writes morph styles and DefineMorphShape. The three fill factories set only the fields their
 * form writes, and Write switches on that form. DefineMorphShape writes the id and both bounds,
 * then one stream holding the fill styles, line styles and start edges, then the end edges. Styles
 * and edges are added before Write, and the style-index widths of the start edges are taken from
 * the style counts when Write runs.
 */
#include "swf/swfmorphwriter.h"

#include "swf/swfcodes.h"

namespace kino::swf {

namespace {

// Morph colours are written with alpha, both for fills and for lines.
void WriteRgba(CSwfStream& out, const SwfRgba& c) { CSwfColor(c.r, c.g, c.b, c.a).Write(out); }

}  // namespace

std::unique_ptr<CSwfMorphFillStyle> CSwfMorphFillStyle::Solid(const SwfRgba& start,
                                                              const SwfRgba& end) {
    // The constructor is private, so the factory uses new directly rather than std::make_unique.
    std::unique_ptr<CSwfMorphFillStyle> s(new CSwfMorphFillStyle(Form::Solid, kFillSolid));
    s->startColor_ = start;
    s->endColor_ = end;
    return s;
}

std::unique_ptr<CSwfMorphFillStyle> CSwfMorphFillStyle::Gradient(
    uint8_t type, std::unique_ptr<CSwfMatrix> startMatrix, std::unique_ptr<CSwfMatrix> endMatrix,
    std::vector<SwfMorphGradientEntry> entries) {
    std::unique_ptr<CSwfMorphFillStyle> s(new CSwfMorphFillStyle(Form::Gradient, type));
    // Write dereferences both matrices without a check, so callers must pass non-null ones.
    s->startMatrix_ = std::move(startMatrix);
    s->endMatrix_ = std::move(endMatrix);
    s->gradient_ = std::move(entries);
    return s;
}

std::unique_ptr<CSwfMorphFillStyle> CSwfMorphFillStyle::Bitmap(
    uint8_t type, uint16_t bitmapId, std::unique_ptr<CSwfMatrix> startMatrix,
    std::unique_ptr<CSwfMatrix> endMatrix) {
    std::unique_ptr<CSwfMorphFillStyle> s(new CSwfMorphFillStyle(Form::Bitmap, type));
    s->bitmapId_ = bitmapId;
    s->startMatrix_ = std::move(startMatrix);
    s->endMatrix_ = std::move(endMatrix);
    return s;
}

void CSwfMorphFillStyle::Write(CSwfStream& out) {
    // The type byte comes first in every form; a solid fill uses kFillSolid.
    out.WriteByte(type_);
    switch (form_) {
        case Form::Solid:
            WriteRgba(out, startColor_);
            WriteRgba(out, endColor_);
            break;
        case Form::Gradient:
            startMatrix_->Write(out);
            endMatrix_->Write(out);
            // The entry count is a single byte, and each entry writes its start ratio and colour
            // before its end ratio and colour.
            out.WriteByte(static_cast<uint32_t>(gradient_.size()));
            for (const SwfMorphGradientEntry& e : gradient_) {
                out.WriteByte(e.startRatio);
                WriteRgba(out, e.startColor);
                out.WriteByte(e.endRatio);
                WriteRgba(out, e.endColor);
            }
            break;
        case Form::Bitmap:
            // For bitmaps the id precedes the two matrices.
            out.WriteWord(bitmapId_);
            startMatrix_->Write(out);
            endMatrix_->Write(out);
            break;
    }
}

void CSwfMorphLineStyle::Write(CSwfStream& out) {
    out.WriteWord(startWidth_);
    out.WriteWord(endWidth_);
    WriteRgba(out, startColor_);
    WriteRgba(out, endColor_);
}

void CSwfDefineMorphShape::SetStartEdges(std::unique_ptr<CSwfShape> edges) {
    startEdges_ = std::move(edges);
}

void CSwfDefineMorphShape::SetEndEdges(std::unique_ptr<CSwfShape> edges) {
    endEdges_ = std::move(edges);
    // The widths are forced to 0 when the edges are set; null clears the end edges.
    if (endEdges_) {
        endEdges_->SetNumFillBits(0);
        endEdges_->SetNumLineBits(0);
    }
}

void CSwfDefineMorphShape::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    CSwfRect(startBounds_.xMin, startBounds_.xMax, startBounds_.yMin, startBounds_.yMax).Write(body);
    CSwfRect(endBounds_.xMin, endBounds_.xMax, endBounds_.yMin, endBounds_.yMax).Write(body);

    // Styles and start edges go into their own stream first: the offset to the end
    // edges is its size.
    CSwfStream styled;
    fills_.Write(styled);
    lines_.Write(styled);
    // When no start edges were set, an empty shape stands in, so the offset still spans the style
    // arrays.
    CSwfShape noEdges;
    CSwfShape& start = startEdges_ ? *startEdges_ : noEdges;
    // The widths come from the counts at write time, so styles added after SetStartEdges are still
    // covered.
    start.SetNumFillBits(StyleIndexBits(fills_.Count()));
    start.SetNumLineBits(StyleIndexBits(lines_.Count()));
    start.Write(styled);
    // Flushing makes the size whole bytes, so the offset lands exactly on the end edges.
    styled.FlushBits();
    // If the styles and start edges take 120 bytes, this word is 120, and the end edges start 120
    // bytes after it.
    body.WriteDWord(static_cast<uint32_t>(styled.TotalSize()));
    body.Append(styled);

    if (endEdges_) {
        endEdges_->Write(body);
    } else {
        // A default shape stands in for missing end edges, so the tag still has an end-edges part.
        CSwfShape().Write(body);
    }
    // Pads the final partial byte before the body size is taken.
    body.FlushBits();
    out.WriteTagHeader(kTagDefineMorphShape, body.TotalSize(), &body);
}

}  // namespace kino::swf
