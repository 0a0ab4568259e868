#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/matrix.h"
#include "swf/swfcodes.h"
#include "swf/swfcolors.h"

namespace kino::swf {

class CSwfFillStyle;

// How the inside of a shape is painted: a solid colour, a linear or radial gradient,
// or a repeating or clipped bitmap.
class CFillStyle {
public:
    CFillStyle() = default;
    // A solid fill from a packed colour, red in the low byte and alpha in the high byte.
    explicit CFillStyle(uint32_t rgba) : m_type(kFillSolid), m_color(SwfRgba::FromPacked(rgba)) {}

    bool IsBitmap() const { return m_type == kFillRepeatingBitmap || m_type == kFillClippedBitmap; }
    // The FILLSTYLE writer; nullptr for a type SWF has no fill for.
    std::unique_ptr<CSwfFillStyle> MakeWriter() const;

    uint8_t m_type = kFillSolid;
    SwfRgba m_color;               // solid fills
    int16_t m_bitmapId = -1;       // bitmap fills; -1 (0xFFFF) is "no bitmap"
    CMatrix m_matrix;              // gradient and bitmap fills
    std::vector<SwfGradientEntry> m_gradient;
    // 0 for a bitmap fill drawn without smoothing (written as 0x42 or 0x43), which only a
    // file read for playing gives. Not stored in project files.
    uint8_t m_smoothed = 1;
};

}  // namespace kino::swf
