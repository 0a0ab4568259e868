#pragma once

#include <cstdint>
#include <memory>

#include "swf/swfrecords.h"

namespace kino::swf {

// Colour transform: multiply terms in 8.8 fixed point, add terms as component values.
class CColorTransform {
public:
    std::unique_ptr<CSwfCxform> MakeWriter() const;
    std::unique_ptr<CSwfCxformAlpha> MakeWriterAlpha() const;
    // The CXFORMWITHALPHA record by value, for writers that hold it inline.
    CSwfCxformAlpha RecordAlpha() const;

    // Presence flags, 0 or 1. Narrow, like the placement's, since a long movie holds
    // hundreds of thousands of placements.
    uint8_t m_hasAdd = 0;
    uint8_t m_hasMult = 0;
    uint8_t m_hasAlpha = 0;
    int32_t m_multR = 256;
    int32_t m_multG = 256;
    int32_t m_multB = 256;
    int32_t m_multA = 256;
    int32_t m_addR = 0;
    int32_t m_addG = 0;
    int32_t m_addB = 0;
    int32_t m_addA = 0;
};

}  // namespace kino::swf
