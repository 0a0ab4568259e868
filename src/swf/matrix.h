#pragma once

#include <cstdint>
#include <memory>

#include "swf/swfrecords.h"

namespace kino::swf {

// Placement matrix: scale and rotate/skew terms in 16.16 fixed point, translation
// in twips. x' = scaleX*x + rotateSkew1*y + translateX,
//        y' = rotateSkew0*x + scaleY*y + translateY.
class CMatrix {
public:
    std::unique_ptr<CSwfMatrix> MakeWriter() const;
    // The same MATRIX record by value, for writers that hold it inline.
    CSwfMatrix Record() const;

    // Presence flags, 0 or 1: a clear flag leaves the terms out of the record.
    uint8_t m_hasScale = 0;
    uint8_t m_hasRotate = 0;
    int32_t m_scaleX = 0x10000;
    int32_t m_scaleY = 0x10000;
    int32_t m_rotateSkew0 = 0;
    int32_t m_rotateSkew1 = 0;
    int32_t m_translateX = 0;
    int32_t m_translateY = 0;
};

// R = A·B: a point is mapped by B first, then by A. Products are taken in single
// precision and truncated toward zero; R's presence flags stay cleared.
CMatrix ComposeMatrices(const CMatrix& a, const CMatrix& b);

}  // namespace kino::swf
