#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/swfcolors.h"
#include "swf/swfrecords.h"
#include "swf/swfrect.h"
#include "swf/swftag.h"

namespace kino::swf {

// Style array count: one byte below 255, else the escape byte 0xFF and a 16-bit count.
void WriteStyleCount(CSwfStream& out, size_t count);

// A FILLSTYLEARRAY, LINESTYLEARRAY or their morph forms: the count, then each style.
template <class Style>
class CSwfStyleArray : public CSwfRecord {
public:
    // A style without a writer form (nullptr) is left out.
    void Add(std::unique_ptr<Style> style) {
        if (style) styles_.push_back(std::move(style));
    }
    size_t Count() const { return styles_.size(); }

    void Write(CSwfStream& out) override {
        WriteStyleCount(out, styles_.size());
        for (auto& style : styles_) style->Write(out);
    }

private:
    std::vector<std::unique_ptr<Style>> styles_;
};

// FILLSTYLE with RGBA colours: solid, gradient or bitmap form.
class CSwfFillStyle : public CSwfRecord {
public:
    static std::unique_ptr<CSwfFillStyle> Solid(const SwfRgba& color);
    // type 0x10 (linear) or 0x12 (radial); one GRADRECORD per entry, in order.
    static std::unique_ptr<CSwfFillStyle> Gradient(uint8_t type, std::unique_ptr<CSwfMatrix> matrix,
                                                   std::vector<SwfGradientEntry> entries);
    // type 0x40 (repeating) or 0x41 (clipped).
    static std::unique_ptr<CSwfFillStyle> Bitmap(uint8_t type, uint16_t bitmapId,
                                                 std::unique_ptr<CSwfMatrix> matrix);

    void Write(CSwfStream& out) override;

private:
    enum class Form { Solid, Gradient, Bitmap };
    CSwfFillStyle(Form form, uint8_t type) : form_(form), type_(type) {}

    Form form_;
    uint8_t type_;
    SwfRgba color_;
    uint16_t bitmapId_ = 0;
    std::unique_ptr<CSwfMatrix> matrix_;
    std::vector<SwfGradientEntry> gradient_;
};

// LINESTYLE with an RGBA colour.
class CSwfLineStyle : public CSwfRecord {
public:
    CSwfLineStyle(uint16_t width, const SwfRgba& color) : width_(width), color_(color) {}
    void Write(CSwfStream& out) override;

private:
    uint16_t width_;
    SwfRgba color_;
};

class CSwfFillStyleArray : public CSwfStyleArray<CSwfFillStyle> {};
class CSwfLineStyleArray : public CSwfStyleArray<CSwfLineStyle> {};

// Base of the shape record writers. The fill- and line-index widths are those of the
// enclosing shape at this record; only style changes use them.
class CSwfShapeRecord : public CSwfRecord {
public:
    virtual void SetFillBits(int) {}
    virtual void SetLineBits(int) {}
};

// STYLECHANGERECORD. Bit-packed; it byte-aligns only before new style arrays.
class CSwfStyleChange : public CSwfShapeRecord {
public:
    void SetMoveTo(int32_t x, int32_t y);
    void SetFillStyle0(int32_t index);
    void SetFillStyle1(int32_t index);
    void SetLineStyle(int32_t index);
    // Declares new style arrays (either may be empty); the records after this one
    // index them with widths sized to their counts.
    void SetNewStyles(CSwfFillStyleArray fills, CSwfLineStyleArray lines);

    bool HasNewStyles() const { return newStyles_; }
    size_t NewFillCount() const { return fills_.Count(); }
    size_t NewLineCount() const { return lines_.Count(); }

    void SetFillBits(int bits) override { fillBits_ = bits; }
    void SetLineBits(int bits) override { lineBits_ = bits; }
    void Write(CSwfStream& out) override;

private:
    bool newStyles_ = false, hasLine_ = false, hasFill0_ = false, hasFill1_ = false,
         hasMove_ = false;
    int32_t moveX_ = 0, moveY_ = 0;
    int32_t fill0_ = 0, fill1_ = 0, line_ = 0;
    int fillBits_ = 0, lineBits_ = 0;
    CSwfFillStyleArray fills_;
    CSwfLineStyleArray lines_;
};

// STRAIGHTEDGERECORD in its shortest form: vertical, horizontal or general. An edge
// longer than one record can hold (65535 twips on an axis) goes out as several
// collinear records.
class CSwfStraightEdge : public CSwfShapeRecord {
public:
    CSwfStraightEdge(int32_t dx, int32_t dy) : dx_(dx), dy_(dy) {}
    void Write(CSwfStream& out) override;

private:
    int32_t dx_, dy_;
};

// CURVEDEDGERECORD. A curve with a delta beyond one record's reach is split in halves
// until every piece fits.
class CSwfCurvedEdge : public CSwfShapeRecord {
public:
    CSwfCurvedEdge(int32_t controlDx, int32_t controlDy, int32_t anchorDx, int32_t anchorDy)
        : controlDx_(controlDx), controlDy_(controlDy), anchorDx_(anchorDx), anchorDy_(anchorDy) {}
    void Write(CSwfStream& out) override;

private:
    int32_t controlDx_, controlDy_, anchorDx_, anchorDy_;
};

// ENDSHAPERECORD: six zero bits, then alignment to the next byte.
class CSwfEndShape : public CSwfShapeRecord {
public:
    void Write(CSwfStream& out) override;
};

using SwfShapeRecordList = std::vector<std::unique_ptr<CSwfShapeRecord>>;

// Width of the fill or line style indices of records that choose among count styles. A
// file may define up to 65535 styles but its 4-bit count names at most 15 bits, so only
// the first 32767 can be chosen.
int StyleIndexBits(size_t count);

// SHAPE (glyphs, morph edges): index widths, then the records, each told the widths.
class CSwfShape : public CSwfRecord {
public:
    void SetNumFillBits(int bits) { fillBits_ = bits; }
    void SetNumLineBits(int bits) { lineBits_ = bits; }
    int NumFillBits() const { return fillBits_; }
    int NumLineBits() const { return lineBits_; }
    void AddRecord(std::unique_ptr<CSwfShapeRecord> record);

    void Write(CSwfStream& out) override;

private:
    int fillBits_ = 0, lineBits_ = 0;
    SwfShapeRecordList records_;
};

// SHAPEWITHSTYLE, built in order: styles, FinishStyles, then records. Index widths
// follow the style arrays in force: a style change with new styles is written with
// the widths before it and sets them for the records after it.
class CSwfShapeWithStyle : public CSwfRecord {
public:
    void AddFillStyle(std::unique_ptr<CSwfFillStyle> style) { fills_.Add(std::move(style)); }
    void AddLineStyle(std::unique_ptr<CSwfLineStyle> style) { lines_.Add(std::move(style)); }
    void FinishStyles();
    void AddStyleChange(std::unique_ptr<CSwfStyleChange> record);
    // Edges and the end record, which take no index widths.
    void AddEdge(std::unique_ptr<CSwfShapeRecord> record);

    int NumFillBits() const { return fillBits_; }
    int NumLineBits() const { return lineBits_; }

    void Write(CSwfStream& out) override;

private:
    CSwfFillStyleArray fills_;
    CSwfLineStyleArray lines_;
    int fillBits_ = 0, lineBits_ = 0;          // written after the arrays
    int curFillBits_ = 0, curLineBits_ = 0;    // in force for the next record
    SwfShapeRecordList records_;
};

// DefineShape3 (tag 32): id, bounds and a SHAPEWITHSTYLE with RGBA colours.
class CSwfDefineShape3 : public CSwfDefinitionTag {
public:
    explicit CSwfDefineShape3(const SwfRect& bounds) : bounds_(bounds) {}

    void AddFillStyle(std::unique_ptr<CSwfFillStyle> style) { shape_.AddFillStyle(std::move(style)); }
    void AddLineStyle(std::unique_ptr<CSwfLineStyle> style) { shape_.AddLineStyle(std::move(style)); }
    void FinishStyles() { shape_.FinishStyles(); }
    void AddStyleChange(std::unique_ptr<CSwfStyleChange> record) {
        shape_.AddStyleChange(std::move(record));
    }
    void AddEdge(std::unique_ptr<CSwfShapeRecord> record) { shape_.AddEdge(std::move(record)); }

    const CSwfShapeWithStyle& Shape() const { return shape_; }
    void Write(CSwfStream& out) override;

private:
    SwfRect bounds_;
    CSwfShapeWithStyle shape_;
};

}  // namespace kino::swf
