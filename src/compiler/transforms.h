#pragma once

#include <cstdint>

#include "swf/colortransform.h"
#include "swf/matrix.h"

namespace kino::compiler {

// Placement matrix of an object state: scale factors, a horizontal and a vertical angle in
// degrees (equal angles rotate, different angles skew) and a translation in twips. With
// pivot set, scale and rotation act about (cx, cy) in twips instead of the origin. Every
// step truncates to 16.16 terms and whole twips. The presence flags stay clear; the caller
// sets the ones its placement writes.
swf::CMatrix BuildMatrix(float scaleX, float scaleY, float angleH, float angleV, float tx,
                         float ty, bool pivot, float cx, float cy);

// Colour transform of an object state: add terms as component values, multipliers and
// alpha in percent (100 leaves a channel unchanged). Always carries alpha; the add and
// multiply flags are set only when those terms change something.
swf::CColorTransform BuildColorTransform(int32_t addR, int32_t addG, int32_t addB,
                                         int32_t mulR, int32_t mulG, int32_t mulB,
                                         int32_t alpha);

}  // namespace kino::compiler
