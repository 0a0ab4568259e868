/*
 * Checks BuildMatrix and BuildColorTransform against tables of exact fixed-point results and, for
 * the matrix, against where it sends points. Matrix cases give two scales, a horizontal and a
 * vertical angle in degrees, a translation in twips and an optional pivot. They expect 16.16
 * terms, where 65536 is a factor of 1, truncated toward zero and saturated at the int32 limits.
 * Colour cases give three adds, three percent multipliers and an alpha percent, and expect
 * multipliers on a 256 scale together with the add and multiply flags.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "compiler/transforms.h"

using namespace kino::compiler;
using kino::swf::CColorTransform;
using kino::swf::CMatrix;

namespace {

// Expected MATRIX terms: scales and rotate-skews in 16.16 fixed point, translations in whole
// twips.
struct Terms { int32_t sx, sy, r0, r1, tx, ty; };

// Besides the six terms, every case requires m_hasScale and m_hasRotate to come back 0 from
// BuildMatrix, whatever the terms hold; name only labels the failure.
void ExpectTerms(const CMatrix& m, const Terms& e, const char* name) {
    EXPECT_EQ(m.m_scaleX, e.sx) << name;
    EXPECT_EQ(m.m_scaleY, e.sy) << name;
    EXPECT_EQ(m.m_rotateSkew0, e.r0) << name;
    EXPECT_EQ(m.m_rotateSkew1, e.r1) << name;
    EXPECT_EQ(m.m_translateX, e.tx) << name;
    EXPECT_EQ(m.m_translateY, e.ty) << name;
    EXPECT_EQ(m.m_hasScale, 0) << name;
    EXPECT_EQ(m.m_hasRotate, 0) << name;
}

// Where the matrix sends a point, in twips.
void Apply(const CMatrix& m, double x, double y, double& ox, double& oy) {
    // The 16.16 terms become factors by dividing by 65536; rotateSkew1 carries y into x and
    // rotateSkew0 carries x into y. With the rotate 90 terms {0, 0, 65535, -65535}, the point (1,
    // 0) goes to (0, 0.99998).
    ox = m.m_scaleX / 65536.0 * x + m.m_rotateSkew1 / 65536.0 * y + m.m_translateX;
    oy = m.m_rotateSkew0 / 65536.0 * x + m.m_scaleY / 65536.0 * y + m.m_translateY;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// Pivot example traced: 'scale about pivot' scales by 2 and 0.5 around (1000, 600), so tx = 1000 -
// 2 * 1000 = -1000 and ty = 600 - 0.5 * 600 = 300. For 'rotate 90 about pivot' the offsets come
// out just under 1600 and just above -400, and truncate toward zero to 1599 and -399.
TEST(BuildMatrix, Terms) {
    struct Case {
        const char* name;
        float sx, sy, h, v, tx, ty;
        bool pivot;
        float cx, cy;
        Terms expected;
    };
    const Case cases[] = {
        {"identity", 1, 1, 0, 0, 0, 0, false, 0, 0, {65536, 65536, 0, 0, 0, 0}},
        {"scale and move", 2, 3, 0, 0, 40, 60, false, 0, 0, {131072, 196608, 0, 0, 40, 60}},
        // The sine of the single-precision right angle truncates below 1.
        {"rotate 90", 1, 1, 90, 90, 0, 0, false, 0, 0, {0, 0, 65535, -65535, 0, 0}},
        // About (1000, 600): the pivot offsets are truncated after the rotation.
        {"rotate 90 about pivot", 1, 1, 90, 90, 0, 0, true, 1000, 600,
         {0, 0, 65535, -65535, 1599, -399}},
        {"scale about pivot", 2, 0.5f, 0, 0, 0, 0, true, 1000, 600,
         {131072, 32768, 0, 0, -1000, 300}},
        // Translations truncate toward zero.
        {"fractional move", 1, 1, 0, 0, 40.7f, -40.7f, false, 0, 0, {65536, 65536, 0, 0, 40, -40}},
        {"fractional scale", 0.50001f, -1.5f, 0, 0, 0, 0, false, 0, 0, {32768, -98304, 0, 0, 0, 0}},
        // Pivot ignored when not asked for.
        {"pivot off", 2, 2, 0, 0, 0, 0, false, 1000, 600, {131072, 131072, 0, 0, 0, 0}},
        // Out-of-range inputs saturate and NaN gives 0, never undefined behaviour.
        {"huge", 1e30f, -1e30f, 0, 0, 3e9f, -3e9f, false, 0, 0,
         {INT32_MAX, INT32_MIN, 0, 0, INT32_MAX, INT32_MIN}},
        {"nan", kNaN, 1, kNaN, 0, kNaN, 5, true, kNaN, 0, {0, 65536, 0, 0, 0, 5}},
    };
    for (const Case& c : cases) {
        ExpectTerms(BuildMatrix(c.sx, c.sy, c.h, c.v, c.tx, c.ty, c.pivot, c.cx, c.cy), c.expected,
                    c.name);
    }
}

TEST(BuildMatrix, AnglesFollowSinesAndCosines) {
    // Different angles skew: x turns by the horizontal angle, y by the vertical one.
    struct Case { float h, v; };
    const Case cases[] = {{30, 0}, {0, 45}, {20, -10}, {45, 45}, {-60, 120}};
    // Single-precision degrees-to-radians factor. The angle is multiplied in float and only then
    // widened, so the exact expectations follow that rounding: 30 degrees gives cos * 65536 =
    // 56755.8, truncated to 56755, and a sine just under 0.5 that truncates to 32767.
    const float k = 0.017453289f;
    for (const Case& c : cases) {
        const double h = static_cast<double>(c.h * k);
        const double v = static_cast<double>(c.v * k);
        const Terms expected = {static_cast<int32_t>(std::cos(h) * 65536),
                                static_cast<int32_t>(std::cos(v) * 65536),
                                static_cast<int32_t>(std::sin(h) * 65536),
                                static_cast<int32_t>(std::sin(v) * -65536), 0, 0};
        ExpectTerms(BuildMatrix(1, 1, c.h, c.v, 0, 0, false, 0, 0), expected, "angles");
    }
    // A concrete skew: 30 degrees horizontal, vertical axis untouched.
    ExpectTerms(BuildMatrix(1, 1, 30, 0, 0, 0, false, 0, 0), {56755, 65536, 32767, 0, 0, 0},
                "skew 30/0");
}

TEST(BuildMatrix, RotationKeepsThePivotFixed) {
    const float angles[] = {15, 30, 45, 90, 135, 180, 270, -33};
    for (float a : angles) {
        const CMatrix m = BuildMatrix(1, 1, a, a, 0, 0, true, 1000, 600);
        double x = 0, y = 0;
        Apply(m, 1000, 600, x, y);
        // A tolerance of 2 twips absorbs the truncation of both the 16.16 terms and the pivot
        // offsets.
        EXPECT_NEAR(x, 1000, 2.0) << "angle " << a;
        EXPECT_NEAR(y, 600, 2.0) << "angle " << a;
        // And a point away from the pivot turns about it, keeping its distance.
        Apply(m, 2000, 600, x, y);
        EXPECT_NEAR(std::hypot(x - 1000, y - 600), 1000, 2.0) << "angle " << a;
    }
    // The offset is added after the pivot: the pivot lands on pivot + offset.
    const CMatrix m = BuildMatrix(1.5f, 1.5f, 30, 30, 400, -200, true, 1000, 600);
    double x = 0, y = 0;
    Apply(m, 1000, 600, x, y);
    EXPECT_NEAR(x, 1400, 2.0);
    EXPECT_NEAR(y, 400, 2.0);
}

// Multipliers are percents scaled to 256 and truncated toward zero: 50 gives 128, 1 gives 2 from
// 2.56, 99 gives 253 from 253.44, and -1 gives -2 from -2.56. The add flag is expected only where
// some add is non-zero, and the multiply flag only where some multiplier, alpha included, differs
// from 100. The alpha flag is always expected set, adds pass through unchanged and the alpha add
// stays 0.
TEST(BuildColorTransform, TermsAndFlags) {
    struct Case {
        const char* name;
        int32_t ar, ag, ab, mr, mg, mb, al;
        int32_t hasAdd, hasMult, multR, multG, multB, multA;
    };
    const Case cases[] = {
        {"unchanged", 0, 0, 0, 100, 100, 100, 100, 0, 0, 256, 256, 256, 256},
        {"half alpha", 0, 0, 0, 100, 100, 100, 50, 0, 1, 256, 256, 256, 128},
        {"shadow", -255, -255, -255, 1, 1, 1, 25, 1, 1, 2, 2, 2, 64},
        {"red add only", 10, 0, 0, 100, 100, 100, 100, 1, 0, 256, 256, 256, 256},
        {"blue add only", 0, 0, -5, 100, 100, 100, 100, 1, 0, 256, 256, 256, 256},
        {"one multiplier", 0, 0, 0, 100, 100, 99, 100, 0, 1, 256, 256, 253, 256},
        {"green multiplier", 0, 0, 0, 100, 0, 100, 100, 0, 1, 256, 0, 256, 256},
        // Truncation toward zero, not down.
        {"negative", 0, 0, 0, -1, -50, 150, 0, 0, 1, -2, -128, 384, 0},
        {"saturates", 0, 0, 0, INT32_MAX, INT32_MIN, 100, 100, 0, 1, INT32_MAX, INT32_MIN, 256, 256},
    };
    for (const Case& c : cases) {
        const CColorTransform t = BuildColorTransform(c.ar, c.ag, c.ab, c.mr, c.mg, c.mb, c.al);
        EXPECT_EQ(t.m_hasAdd, c.hasAdd) << c.name;
        EXPECT_EQ(t.m_hasMult, c.hasMult) << c.name;
        EXPECT_EQ(t.m_hasAlpha, 1) << c.name;
        EXPECT_EQ(t.m_multR, c.multR) << c.name;
        EXPECT_EQ(t.m_multG, c.multG) << c.name;
        EXPECT_EQ(t.m_multB, c.multB) << c.name;
        EXPECT_EQ(t.m_multA, c.multA) << c.name;
        EXPECT_EQ(t.m_addR, c.ar) << c.name;
        EXPECT_EQ(t.m_addG, c.ag) << c.name;
        EXPECT_EQ(t.m_addB, c.ab) << c.name;
        EXPECT_EQ(t.m_addA, 0) << c.name;
    }
}
