#include "compiler/transforms.h"

#include <cmath>

#include "swf/numeric.h"

namespace kino::compiler {

namespace {

swf::CMatrix Translation(int32_t x, int32_t y) {
    swf::CMatrix m;
    m.m_translateX = x;
    m.m_translateY = y;
    return m;
}

int32_t Fixed(double v) { return swf::TruncToInt32(v * 65536.0); }

}  // namespace

swf::CMatrix BuildMatrix(float scaleX, float scaleY, float angleH, float angleV, float tx,
                         float ty, bool pivot, float cx, float cy) {
    swf::CMatrix s;
    s.m_scaleX = Fixed(static_cast<double>(scaleX));
    s.m_scaleY = Fixed(static_cast<double>(scaleY));

    // The sines are taken in double precision: at 90 degrees the single-precision angle
    // lies just off a right angle, so the term truncates to 65535 rather than 65536.
    constexpr float kDegToRad = 0.017453289f;
    const double h = static_cast<double>(angleH * kDegToRad);
    const double v = static_cast<double>(angleV * kDegToRad);
    swf::CMatrix r;
    r.m_scaleX = Fixed(std::cos(h));
    r.m_scaleY = Fixed(std::cos(v));
    r.m_rotateSkew0 = Fixed(std::sin(h));
    r.m_rotateSkew1 = swf::TruncToInt32(std::sin(v) * -65536.0);

    swf::CMatrix toPivot;
    swf::CMatrix fromPivot;
    if (pivot) {
        toPivot = Translation(swf::TruncToInt32(-static_cast<double>(cx)),
                              swf::TruncToInt32(-static_cast<double>(cy)));
        fromPivot = Translation(swf::TruncToInt32(static_cast<double>(cx)),
                                swf::TruncToInt32(static_cast<double>(cy)));
    }

    // Move the pivot to the origin, scale, rotate, move it back: each step is composed
    // onto the ones before it.
    swf::CMatrix m = swf::ComposeMatrices(s, toPivot);
    m = swf::ComposeMatrices(r, m);
    m = swf::ComposeMatrices(fromPivot, m);

    m.m_translateX = swf::TruncToInt32(static_cast<double>(static_cast<float>(m.m_translateX) + tx));
    m.m_translateY = swf::TruncToInt32(static_cast<double>(static_cast<float>(m.m_translateY) + ty));
    return m;
}

swf::CColorTransform BuildColorTransform(int32_t addR, int32_t addG, int32_t addB,
                                         int32_t mulR, int32_t mulG, int32_t mulB,
                                         int32_t alpha) {
    // Percent to 8.8 fixed point: 100 % is 256.
    auto mult = [](int32_t percent) { return swf::TruncToInt32(percent * 2.56); };
    swf::CColorTransform c;
    c.m_multR = mult(mulR);
    c.m_multG = mult(mulG);
    c.m_multB = mult(mulB);
    c.m_multA = mult(alpha);
    c.m_addR = addR;
    c.m_addG = addG;
    c.m_addB = addB;
    c.m_addA = 0;
    c.m_hasAdd = (addR != 0 || addG != 0 || addB != 0) ? 1 : 0;
    c.m_hasMult = (mulR != 100 || mulG != 100 || mulB != 100 || alpha != 100) ? 1 : 0;
    c.m_hasAlpha = 1;
    return c;
}

}  // namespace kino::compiler
