#pragma once

#include <cstdint>

namespace kino::swf {

// One colour as shapes keep it: red, green, blue and alpha bytes (alpha 255 is opaque).
struct SwfRgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    // From a packed value with red in the low byte and alpha in the high byte.
    static constexpr SwfRgba FromPacked(uint32_t rgba) {
        return {static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8),
                static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 24)};
    }

    friend bool operator==(const SwfRgba&, const SwfRgba&) = default;
};

// One control point of a gradient: its position along the gradient (0..255) and colour.
struct SwfGradientEntry {
    uint8_t ratio = 0;
    SwfRgba color;

    friend bool operator==(const SwfGradientEntry&, const SwfGradientEntry&) = default;
};

// A gradient control point of a morph fill, at the start and at the end of the morph.
struct SwfMorphGradientEntry {
    uint8_t startRatio = 0;
    SwfRgba startColor;
    uint8_t endRatio = 0;
    SwfRgba endColor;

    friend bool operator==(const SwfMorphGradientEntry&, const SwfMorphGradientEntry&) = default;
};

}  // namespace kino::swf
