#pragma once

#include <cstdint>

namespace kino::swf {

// A rectangle in twips as the model keeps it: bounds of shapes, morph shapes,
// sprites and buttons. Written through CSwfRect.
struct SwfRect {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;

    friend bool operator==(const SwfRect&, const SwfRect&) = default;
};

}  // namespace kino::swf
