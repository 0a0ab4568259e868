#pragma once

#include <cstdint>
#include <memory>

#include "swf/swfcolors.h"

namespace kino::swf {

class CSwfLineStyle;

// How the outline of a shape is stroked: a width in twips and a colour.
class CLineStyle {
public:
    std::unique_ptr<CSwfLineStyle> MakeWriter() const;

    uint8_t m_width = 0;  // twips; one byte, so at most 255
    SwfRgba m_color;
};

}  // namespace kino::swf
