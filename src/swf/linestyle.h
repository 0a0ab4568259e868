#pragma once

#include <cstdint>
#include <memory>

#include "swf/swfcolors.h"

namespace kino::swf {

class CSwfLineStyle;

// How the outline of a shape is stroked: a width in twips and a colour.
class CLineStyle {
public:
    // Writes m_fullWidth when it is set, otherwise m_width.
    std::unique_ptr<CSwfLineStyle> MakeWriter() const;
    // The width to draw with, in twips.
    uint16_t Width() const { return m_fullWidth != 0 ? m_fullWidth : m_width; }

    uint8_t m_width = 0;  // twips; one byte, so at most 255
    SwfRgba m_color;
    // A file read for playing keeps its width here whole, m_width holding it up to 255;
    // 0 otherwise. Not stored in project files.
    uint16_t m_fullWidth = 0;
};

}  // namespace kino::swf
