#pragma once

#include <QColor>
#include <cstddef>
#include <cstdint>

#include "swf/colortransform.h"
#include "swf/swfcolors.h"

namespace kino::player {

// A colour transform as drawing needs it: each channel c becomes c * mult + add, taken
// in floating point and clamped to 0..255 only when a colour is finally drawn, so that
// transforms of nested clips concatenate without rounding in between.
struct ColorXf {
    double mult[4] = {1, 1, 1, 1};  // red, green, blue, alpha
    double add[4] = {0, 0, 0, 0};   // component values

    static ColorXf FromSwf(const swf::CColorTransform& cxform);

    bool IsIdentity() const;
    // Only the alpha channel is multiplied: drawing may use the painter's opacity.
    bool IsAlphaOnly() const;
    // The colour drawn through this transform, clamped.
    QColor Apply(const swf::SwfRgba& color) const;
    // One premultiplied ARGB32 pixel through this transform.
    unsigned ApplyPremultiplied(unsigned argb) const;


    friend bool operator==(const ColorXf&, const ColorXf&) = default;
};

// A colour transform made into tables, for running many premultiplied ARGB32 pixels
// through it: each gives what ColorXf::ApplyPremultiplied gives, to within one level.
class CPixelTransform {
public:
    explicit CPixelTransform(const ColorXf& xf);
    void Apply(const uint32_t* in, uint32_t* out, size_t count) const;

private:
    uint8_t straight_[3][256];  // each channel's straight value through the transform
    uint8_t opaque_[3][256];    // the same for opaque pixels, times their new alpha
    uint8_t alpha_[256];
    uint32_t opaqueAlpha_;
};

// The transform of a child inside a parent: applying the result is applying the child's
// first, then the parent's.
ColorXf Concat(const ColorXf& parent, const ColorXf& child);

}  // namespace kino::player
