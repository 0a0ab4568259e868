#pragma once

#include <array>
#include <cstdint>

#include "swf/swftag.h"

namespace kino::swf {

// MATRIX record. Field widths are fixed at construction.
class CSwfMatrix : public CSwfRecord {
public:
    CSwfMatrix(bool hasScale, int32_t scaleX, int32_t scaleY, bool hasRotate, int32_t rotateSkew0,
               int32_t rotateSkew1, int32_t translateX, int32_t translateY);
    // The one-byte form: no scale, no rotate, zero translate bits.
    static CSwfMatrix Empty();

    void Write(CSwfStream& out) override;

    bool m_empty = false;

private:
    bool hasScale_, hasRotate_;
    int32_t scaleX_, scaleY_, rotateSkew0_, rotateSkew1_, translateX_, translateY_;
    int scaleBits_, rotateBits_, translateBits_;
};

// CXFORM record (colour terms only). One width is computed over all terms, whether or
// not their group is written.
class CSwfCxform : public CSwfRecord {
public:
    CSwfCxform(bool hasAdd, bool hasMult, int32_t multR, int32_t multG, int32_t multB,
               int32_t addR, int32_t addG, int32_t addB)
        : CSwfCxform(hasAdd, hasMult, {multR, multG, multB, 0}, {addR, addG, addB, 0}, 3) {}
    void Write(CSwfStream& out) override;

protected:
    CSwfCxform(bool hasAdd, bool hasMult, std::array<int32_t, 4> mult, std::array<int32_t, 4> add,
               int terms);

private:
    bool hasAdd_, hasMult_;
    int terms_;  // 3 for CXFORM, 4 with alpha
    std::array<int32_t, 4> mult_, add_;
    int bits_;
};

// CXFORMWITHALPHA record: as CXFORM with an alpha term in each group.
class CSwfCxformAlpha : public CSwfCxform {
public:
    CSwfCxformAlpha(bool hasAdd, bool hasMult, int32_t multR, int32_t multG, int32_t multB,
                    int32_t multA, int32_t addR, int32_t addG, int32_t addB, int32_t addA)
        : CSwfCxform(hasAdd, hasMult, {multR, multG, multB, multA}, {addR, addG, addB, addA}, 4) {}
};

// RECT record in twips, sized over its four values.
class CSwfRect : public CSwfRecord {
public:
    CSwfRect(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax)
        : xMin_(xMin), xMax_(xMax), yMin_(yMin), yMax_(yMax) {}
    void Write(CSwfStream& out) override;

private:
    int32_t xMin_, xMax_, yMin_, yMax_;
};

// RGB or RGBA, always at a byte boundary.
class CSwfColor : public CSwfRecord {
public:
    CSwfColor(uint8_t r, uint8_t g, uint8_t b) : r_(r), g_(g), b_(b), a_(255), hasAlpha_(false) {}
    CSwfColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
        : r_(r), g_(g), b_(b), a_(a), hasAlpha_(true) {}
    // From 0x00BBGGRR (alpha 255, written without alpha).
    static CSwfColor FromRgb(uint32_t packed);
    // From 0xAABBGGRR (written with alpha).
    static CSwfColor FromRgba(uint32_t packed);

    void SetHasAlpha(bool hasAlpha) { hasAlpha_ = hasAlpha; }
    bool HasAlpha() const { return hasAlpha_; }
    void Write(CSwfStream& out) override;

private:
    uint8_t r_, g_, b_, a_;
    bool hasAlpha_;
};

}  // namespace kino::swf
