#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "swf/swfrecords.h"
#include "swf/swfrect.h"
#include "swf/swftag.h"

namespace kino::swf {

// A TEXTRECORD writer. The enclosing text tells it the glyph-index and advance widths
// and whether colours carry alpha before it is written.
class CSwfTextRecord : public CSwfRecord {
public:
    // The widths this record needs; the text writes the largest over its records.
    virtual int GlyphBits() const { return 0; }
    virtual int AdvanceBits() const { return 0; }
    void SetFormat(int glyphBits, int advanceBits, bool alpha) {
        glyphBits_ = glyphBits;
        advanceBits_ = advanceBits;
        alpha_ = alpha;
    }

protected:
    int glyphBits_ = 0;
    int advanceBits_ = 0;
    bool alpha_ = false;
};

// A style-change text record: font and height, colour, x and y offsets, each optional.
class CSwfTextStyle : public CSwfTextRecord {
public:
    void SetFont(uint16_t fontId, uint16_t height);
    // With alpha the colour goes out opaque, whatever alpha the text keeps.
    void SetColor(uint8_t r, uint8_t g, uint8_t b);
    void SetXOffset(int16_t x);
    void SetYOffset(int16_t y);
    void Write(CSwfStream& out) override;

private:
    bool hasFont_ = false, hasColor_ = false, hasX_ = false, hasY_ = false;
    uint16_t fontId_ = 0, height_ = 0;
    uint8_t r_ = 0, g_ = 0, b_ = 0;
    int16_t x_ = 0, y_ = 0;
};

// A run of glyphs. A record holds at most 127 glyphs, so a longer run goes out as
// several records one after the other, which continue the same line; an empty run goes
// out as nothing, since its first byte would end the text.
class CSwfGlyphRecord : public CSwfTextRecord {
public:
    void AddGlyph(uint32_t index, int32_t advance) { glyphs_.push_back({index, advance}); }
    // Indexes unsigned; advances as 16-bit values with a sign bit.
    int GlyphBits() const override;
    int AdvanceBits() const override;
    void Write(CSwfStream& out) override;

private:
    struct Glyph {
        uint32_t index;
        int32_t advance;
    };
    std::vector<Glyph> glyphs_;
};

// DefineText (tag 11, RGB colours) or DefineText2 (tag 33, RGBA colours).
class CSwfDefineText : public CSwfDefinitionTag {
public:
    // version 1: DefineText; any other: DefineText2.
    CSwfDefineText(int version, const SwfRect& bounds, CSwfMatrix matrix)
        : version_(version), bounds_(bounds), matrix_(std::move(matrix)) {}

    void AddRecord(std::unique_ptr<CSwfTextRecord> record) {
        if (record) records_.push_back(std::move(record));
    }
    void Write(CSwfStream& out) override;

private:
    int version_;
    SwfRect bounds_;
    CSwfMatrix matrix_;
    std::vector<std::unique_ptr<CSwfTextRecord>> records_;
};

}  // namespace kino::swf
