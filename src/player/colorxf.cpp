/*
 * Applies colour transforms in double precision to single colours and to premultiplied ARGB32
 * pixels. CPixelTransform precomputes per-channel lookup tables so that many pixels can go through
 * the same transform quickly. Each channel becomes v * mult + add and is clamped by Clamp255 only
 * when the result is written. Premultiplied pixels are divided back to straight colour,
 * transformed, and multiplied again by their new alpha. Concat folds a child transform into its
 * parent, so nested clips need only one transform.
 */
#include "player/colorxf.h"

#include <algorithm>
#include <cmath>

namespace kino::player {

namespace {

// Multipliers are 8.8 fixed point: a stored 256 is 1.0 and 128 is 0.5.
constexpr double kFixed88 = 256.0;

int Clamp255(double value) {
    if (!(value > 0)) return 0;  // NaN too
    if (value >= 255) return 255;
    // Truncates rather than rounds: 254.9 gives 254.
    return static_cast<int>(value);
}

}  // namespace

ColorXf ColorXf::FromSwf(const swf::CColorTransform& cxform) {
    ColorXf xf;
    // When a part is absent its defaults remain (multipliers 1, adds 0), so a cxform with neither
    // part is the identity.
    if (cxform.m_hasMult != 0) {
        xf.mult[0] = cxform.m_multR / kFixed88;
        xf.mult[1] = cxform.m_multG / kFixed88;
        xf.mult[2] = cxform.m_multB / kFixed88;
        xf.mult[3] = cxform.m_multA / kFixed88;
    }
    if (cxform.m_hasAdd != 0) {
        xf.add[0] = cxform.m_addR;
        xf.add[1] = cxform.m_addG;
        xf.add[2] = cxform.m_addB;
        xf.add[3] = cxform.m_addA;
    }
    return xf;
}

bool ColorXf::IsIdentity() const { return *this == ColorXf{}; }

bool ColorXf::IsAlphaOnly() const {
    return mult[0] == 1 && mult[1] == 1 && mult[2] == 1 && add[0] == 0 && add[1] == 0 &&
           add[2] == 0 && add[3] == 0;
}

QColor ColorXf::Apply(const swf::SwfRgba& color) const {
    return QColor(Clamp255(color.r * mult[0] + add[0]), Clamp255(color.g * mult[1] + add[1]),
                  Clamp255(color.b * mult[2] + add[2]), Clamp255(color.a * mult[3] + add[3]));
}

unsigned ColorXf::ApplyPremultiplied(unsigned argb) const {
    const unsigned a = argb >> 24;
    // A fully transparent pixel stays transparent unless the transform adds alpha, in which case
    // its colour counts as black because inv is 0.
    if (a == 0 && add[3] <= 0) return 0;
    // Back to straight colour, through the transform, and premultiplied again.
    const double inv = a == 0 ? 0.0 : 255.0 / a;
    // Clamped because a premultiplied channel above its alpha would go past 255 once divided; at
    // a=128 a channel of 100 gives 199.2.
    const double r = std::min(255.0, ((argb >> 16) & 0xFF) * inv);
    const double g = std::min(255.0, ((argb >> 8) & 0xFF) * inv);
    const double b = std::min(255.0, (argb & 0xFF) * inv);
    const int na = Clamp255(a * mult[3] + add[3]);
    const double f = na / 255.0;
    // Clamps each straight channel, scales it by the new alpha and rounds: 200 at na=128 gives
    // round(100.39) = 100.
    const auto channel = [f](double v) { return static_cast<unsigned>(std::lround(Clamp255(v) * f)); };
    return static_cast<unsigned>(na) << 24 | channel(r * mult[0] + add[0]) << 16 |
           channel(g * mult[1] + add[1]) << 8 | channel(b * mult[2] + add[2]);
}

CPixelTransform::CPixelTransform(const ColorXf& xf) {
    // The alpha every fully opaque source pixel ends up with, shared by all of them.
    opaqueAlpha_ = static_cast<uint32_t>(Clamp255(255 * xf.mult[3] + xf.add[3]));
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) {
            straight_[c][v] = static_cast<uint8_t>(Clamp255(v * xf.mult[c] + xf.add[c]));
            // Premultiplication by that alpha is folded into the table with rounding, so an opaque
            // pixel needs only three lookups.
            opaque_[c][v] = static_cast<uint8_t>((straight_[c][v] * opaqueAlpha_ + 127) / 255);
        }
    for (int a = 0; a < 256; ++a) alpha_[a] = static_cast<uint8_t>(Clamp255(a * xf.mult[3] + xf.add[3]));
}

void CPixelTransform::Apply(const uint32_t* in, uint32_t* out, size_t count) const {
    const uint32_t alpha = opaqueAlpha_ << 24;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = in[i];
        const uint32_t a = p >> 24;
        if (a == 255) {
            out[i] = alpha | uint32_t{opaque_[0][(p >> 16) & 0xFF]} << 16 |
                     uint32_t{opaque_[1][(p >> 8) & 0xFF]} << 8 | opaque_[2][p & 0xFF];
            continue;
        }
        const uint32_t na = alpha_[a];
        if (na == 0) {
            out[i] = 0;
            continue;
        }
        // Back to straight colour first: what the transform works on.
        const auto channel = [&](int c, uint32_t premultiplied) {
            // Divides back to straight colour, rounding to nearest: premultiplied 64 at a=128
            // gives (16320 + 64) / 128 = 128. With a=0 the colour is taken as 0.
            const uint32_t v = a == 0 ? 0 : std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a);
            return (uint32_t{straight_[c][v]} * na + 127) / 255;
        };
        out[i] = na << 24 | channel(0, (p >> 16) & 0xFF) << 16 | channel(1, (p >> 8) & 0xFF) << 8 |
                 channel(2, p & 0xFF);
    }
}

ColorXf Concat(const ColorXf& parent, const ColorXf& child) {
    ColorXf out;
    for (int c = 0; c < 4; ++c) {
        out.mult[c] = child.mult[c] * parent.mult[c];
        // The child's add passes through the parent's multiplier and then the parent's add: child
        // add 20 with parent mult 0.5 and add 10 gives 20.
        out.add[c] = child.add[c] * parent.mult[c] + parent.add[c];
    }
    return out;
}

}  // namespace kino::player
