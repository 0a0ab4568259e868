#include "player/colorxf.h"

#include <algorithm>
#include <cmath>

namespace kino::player {

namespace {

constexpr double kFixed88 = 256.0;

int Clamp255(double value) {
    if (!(value > 0)) return 0;  // NaN too
    if (value >= 255) return 255;
    return static_cast<int>(value);
}

}  // namespace

ColorXf ColorXf::FromSwf(const swf::CColorTransform& cxform) {
    ColorXf xf;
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
    if (a == 0 && add[3] <= 0) return 0;
    // Back to straight colour, through the transform, and premultiplied again.
    const double inv = a == 0 ? 0.0 : 255.0 / a;
    const double r = std::min(255.0, ((argb >> 16) & 0xFF) * inv);
    const double g = std::min(255.0, ((argb >> 8) & 0xFF) * inv);
    const double b = std::min(255.0, (argb & 0xFF) * inv);
    const int na = Clamp255(a * mult[3] + add[3]);
    const double f = na / 255.0;
    const auto channel = [f](double v) { return static_cast<unsigned>(std::lround(Clamp255(v) * f)); };
    return static_cast<unsigned>(na) << 24 | channel(r * mult[0] + add[0]) << 16 |
           channel(g * mult[1] + add[1]) << 8 | channel(b * mult[2] + add[2]);
}

ColorXf Concat(const ColorXf& parent, const ColorXf& child) {
    ColorXf out;
    for (int c = 0; c < 4; ++c) {
        out.mult[c] = child.mult[c] * parent.mult[c];
        out.add[c] = child.add[c] * parent.mult[c] + parent.add[c];
    }
    return out;
}

}  // namespace kino::player
