/*
 * Writes DefineText tags: the text takes the widest glyph index and advance over its records,
 * passes those widths and the alpha choice to each record, then writes all records into one body.
 */
#include "swf/swftextwriters.h"

#include <algorithm>

#include "swf/swfcodes.h"

namespace kino::swf {

namespace {

// The record's glyph count is a 7-bit field, so 127 is its maximum.
constexpr size_t kMaxGlyphsPerRecord = 127;

}  // namespace

void CSwfTextStyle::SetFont(uint16_t fontId, uint16_t height) {
    hasFont_ = true;
    fontId_ = fontId;
    height_ = height;
}

void CSwfTextStyle::SetColor(uint8_t r, uint8_t g, uint8_t b) {
    hasColor_ = true;
    r_ = r;
    g_ = g;
    b_ = b;
}

void CSwfTextStyle::SetXOffset(int16_t x) {
    hasX_ = true;
    x_ = x;
}

void CSwfTextStyle::SetYOffset(int16_t y) {
    hasY_ = true;
    y_ = y;
}

void CSwfTextStyle::Write(CSwfStream& out) {
    // Flag byte: type bit 1, three reserved zero bits, then the font, colour, y and x flags.
    out.WriteBits(1, 1);  // style change
    out.WriteBits(0, 3);
    out.WriteBits(hasFont_ ? 1 : 0, 1);
    out.WriteBits(hasColor_ ? 1 : 0, 1);
    out.WriteBits(hasY_ ? 1 : 0, 1);
    out.WriteBits(hasX_ ? 1 : 0, 1);
    if (hasFont_) out.WriteWord(fontId_);
    if (hasColor_) {
        out.WriteByte(r_);
        out.WriteByte(g_);
        out.WriteByte(b_);
        // DefineText2 colours are RGBA, so an opaque alpha byte follows.
        if (alpha_) out.WriteByte(255);
    }
    if (hasX_) out.WriteWord(static_cast<uint16_t>(x_));
    if (hasY_) out.WriteWord(static_cast<uint16_t>(y_));
    if (hasFont_) out.WriteWord(height_);
}

int CSwfGlyphRecord::GlyphBits() const {
    int bits = 0;
    // An index of 5 needs bit_width 3; with no glyphs the width is 0.
    for (const Glyph& g : glyphs_) bits = std::max(bits, MinBits(g.index, 0));
    return bits;
}

int CSwfGlyphRecord::AdvanceBits() const {
    int bits = 0;
    // An advance of 300 takes 9 bits plus a sign bit, 10.
    for (const Glyph& g : glyphs_) bits = std::max(bits, MinBits(static_cast<uint16_t>(g.advance), 1));
    return bits;
}

void CSwfGlyphRecord::Write(CSwfStream& out) {
    for (size_t start = 0; start < glyphs_.size(); start += kMaxGlyphsPerRecord) {
        // 300 glyphs go out as records of 127, 127 and 46; with none the loop writes nothing.
        const size_t count = std::min(kMaxGlyphsPerRecord, glyphs_.size() - start);
        out.WriteBits(0, 1);  // glyph record
        out.WriteBits(static_cast<uint32_t>(count), 7);
        for (size_t i = start; i < start + count; ++i) {
            out.WriteBits(glyphs_[i].index, glyphBits_);
            out.WriteBits(static_cast<uint32_t>(glyphs_[i].advance), advanceBits_);
        }
        // Each record ends on a byte boundary, padded with zero bits.
        out.FlushBits();
    }
}

void CSwfDefineText::Write(CSwfStream& out) {
    int glyphBits = 0, advanceBits = 0;
    for (const auto& r : records_) {
        glyphBits = std::max(glyphBits, r->GlyphBits());
        advanceBits = std::max(advanceBits, r->AdvanceBits());
    }
    const bool alpha = version_ != 1;
    CSwfStream body;
    body.WriteWord(id_);
    CSwfRect(bounds_.xMin, bounds_.xMax, bounds_.yMin, bounds_.yMax).Write(body);
    matrix_.Write(body);
    body.WriteByte(static_cast<uint32_t>(glyphBits));
    body.WriteByte(static_cast<uint32_t>(advanceBits));
    for (auto& r : records_) {
        // Widths are set before writing so every record uses the shared ones written above.
        r->SetFormat(glyphBits, advanceBits, alpha);
        r->Write(body);
    }
    body.FlushBits();
    body.WriteByte(0);  // end of records
    out.WriteTagHeader(alpha ? kTagDefineText2 : kTagDefineText, body.TotalSize(), &body);
}

}  // namespace kino::swf
