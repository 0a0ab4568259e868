#pragma once

#include <cstdint>
#include <memory>

namespace kino::swf {

class CSwfCxform;
class CSwfCxformAlpha;

// Colour transform: multiply terms in 8.8 fixed point, add terms as component values.
class CColorTransform {
public:
    std::unique_ptr<CSwfCxform> MakeWriter() const;
    std::unique_ptr<CSwfCxformAlpha> MakeWriterAlpha() const;

    int32_t m_hasAdd = 0;
    int32_t m_hasMult = 0;
    int32_t m_multR = 256;
    int32_t m_multG = 256;
    int32_t m_multB = 256;
    int32_t m_multA = 256;
    int32_t m_addR = 0;
    int32_t m_addG = 0;
    int32_t m_addB = 0;
    int32_t m_addA = 0;
    int32_t m_hasAlpha = 0;
};

}  // namespace kino::swf
