#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "compiler/transition.h"

using namespace kino::compiler;

namespace {

// Every test starts from the state a fresh process has.
class Transition : public ::testing::Test {
protected:
    void SetUp() override { SharedRandom().Seed(CRandom::kInitialState); }
};

// The generator's formula, written out separately in 64-bit arithmetic cut to 32 bits.
std::vector<int32_t> ReferenceSequence(uint64_t state, int count) {
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) {
        state = (state * 214013u + 2531011u) % 4294967296u;
        out.push_back(static_cast<int32_t>((state / 65536u) % 32768u));
    }
    return out;
}

constexpr float kUnit = 3.0518509e-05f;

}  // namespace

TEST_F(Transition, RandomStartsAtTheUnseededSequence) {
    const std::vector<int32_t> expected = ReferenceSequence(1, 1000);
    // The well-known head of the unseeded sequence.
    ASSERT_EQ(expected[0], 41);
    ASSERT_EQ(expected[1], 18467);
    ASSERT_EQ(expected[2], 6334);
    for (size_t i = 0; i < expected.size(); ++i) {
        const int32_t v = SharedRandom().Next();
        ASSERT_EQ(v, expected[i]) << "draw " << i;
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST_F(Transition, RandomSharedStateContinuesAndSeeds) {
    // A separate generator and the shared one follow the same sequence; the shared one
    // keeps its place between callers.
    CRandom local;
    EXPECT_EQ(SharedRandom().Next(), local.Next());
    EXPECT_EQ(SharedRandom().Next(), local.Next());
    EXPECT_EQ(&SharedRandom(), &SharedRandom());
    EXPECT_EQ(SharedRandom().State(), local.State());

    SharedRandom().Seed(0xFFFFFFFFu);  // wraps without overflow trouble
    EXPECT_EQ(SharedRandom().Next(), ReferenceSequence(0xFFFFFFFFu, 1)[0]);
}

TEST_F(Transition, NoneLinearAndUnknownStyles) {
    struct Case { int32_t style; float a, b, t; long double expected; };
    const Case cases[] = {
        {kTransitionNone, 7.5f, 100.0f, 0.0f, 7.5L},
        {kTransitionNone, 7.5f, 100.0f, 0.3f, 7.5L},
        {kTransitionNone, 7.5f, 100.0f, 1.0f, 7.5L},
        {kTransitionNone, -3.0f, 5.0f, 2.0f, -3.0L},
        {kTransitionLinear, 0.0f, 100.0f, 0.5f, 50.0L},
        {kTransitionLinear, 100.0f, 0.0f, 0.25f, 75.0L},
        {kTransitionLinear, 10.0f, 20.0f, 1.0f, 20.0L},
        // The path is rounded to single precision: 1 + 0.1f is 1.1f, not 1.1000000015.
        {kTransitionLinear, 1.0f, 2.0f, 0.1f, static_cast<long double>(1.1f)},
        // Unknown styles move in a straight line.
        {5, 0.0f, 100.0f, 0.5f, 50.0L},
        {-1, 0.0f, 100.0f, 0.5f, 50.0L},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TransitionValue(c.style, c.a, c.b, c.t), c.expected)
            << "style " << c.style << " a " << c.a << " b " << c.b << " t " << c.t;
    }
    // None of these draws from the generator.
    EXPECT_EQ(SharedRandom().State(), CRandom::kInitialState);
}

TEST_F(Transition, WavesKeepsExtendedPrecision) {
    struct Case { float a, b, t; int32_t truncated; };
    const Case cases[] = {
        // 50 sin(1.570795) lies just below 50; in single precision it would become 50.
        {0.0f, 0.0f, 0.25f, 49},
        {0.0f, 0.0f, 0.0f, 0},
        {0.0f, 0.0f, 0.5f, 0},
        {0.0f, 0.0f, 0.75f, -49},
        {0.0f, 100.0f, 0.25f, 74},
    };
    for (const Case& c : cases) {
        const long double v = TransitionValue(kTransitionWaves, c.a, c.b, c.t);
        const long double expected =
            static_cast<long double>(c.a + (c.b - c.a) * c.t) +
            50.0L * std::sin(static_cast<long double>(static_cast<double>(c.t * 6.28318f)));
        EXPECT_NEAR(static_cast<double>(v), static_cast<double>(expected), 1e-9) << "t " << c.t;
        EXPECT_EQ(static_cast<int32_t>(v), c.truncated) << "t " << c.t;
    }
    EXPECT_LT(TransitionValue(kTransitionWaves, 0.0f, 0.0f, 0.25f), 50.0L);
    EXPECT_GT(TransitionValue(kTransitionWaves, 0.0f, 0.0f, 0.25f), 49.999L);
}

TEST_F(Transition, ZigZagIsATriangleWaveOnAFlatTrack) {
    struct Case { float t; long double expected; };
    const Case cases[] = {
        {0.0f, 0.0L},     {0.125f, 6.25L},   {0.25f, 12.5L},  {0.375f, 6.25L},
        {0.5f, 0.0L},     {0.625f, -6.25L},  {0.75f, -12.5L}, {0.875f, -6.25L},
        {1.0f, 0.0L},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TransitionValue(kTransitionZigZag, 0.0f, 0.0f, c.t), c.expected) << "t " << c.t;
    }
}

// On a track that changes, the wave stands across the path: its part along the value axis
// is z cos(atan(b - a)), and the track still runs from its begin to its end value (a
// scale track from 100 % to 200 % must not start near 300 %).
TEST_F(Transition, ZigZagOnAChangingTrackStartsAndEndsOnItsValues) {
    const struct {
        float a, b, t;
        double expected;
    } cases[] = {
        {100.0f, 200.0f, 0.0f, 100.0},
        {100.0f, 200.0f, 1.0f, 200.0},
        {0.0f, 1.0f, 0.25f, 0.25 + 12.5 / std::sqrt(2.0)},
        {100.0f, 50.0f, 0.75f, 62.5 - 12.5 / std::sqrt(2501.0)},
        {0.0f, 360.0f, 0.5f, 180.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(TransitionValue(kTransitionZigZag, c.a, c.b, c.t)),
                    c.expected, 1e-5)
            << c.a << " " << c.b << " " << c.t;
}

TEST_F(Transition, WobbleUsesTwoSuccessiveDraws) {
    const std::vector<int32_t> r = ReferenceSequence(1, 3);
    const float lin = 15.0f;  // (10, 20) at t = 0.5
    const float up = lin + static_cast<float>(r[0]) * kUnit * 10.0f;
    const long double expected =
        static_cast<long double>(up) - static_cast<long double>(static_cast<float>(r[1]) * kUnit * 10.0f);

    const long double v = TransitionValue(kTransitionWobble, 10.0f, 20.0f, 0.5f);
    EXPECT_EQ(v, expected);
    // The first draw is added, the second subtracted: 15 + (41 - 18467) / 3276.7.
    EXPECT_NEAR(static_cast<double>(v), 9.3767, 1e-4);
    // Exactly two values were taken.
    EXPECT_EQ(SharedRandom().Next(), r[2]);
}

TEST_F(Transition, WobbleStaysWithinTenOfThePath) {
    bool above = false;
    bool below = false;
    for (int i = 0; i < 2000; ++i) {
        const long double v = TransitionValue(kTransitionWobble, 0.0f, 0.0f, 0.5f);
        ASSERT_LE(std::fabs(static_cast<double>(v)), 10.0);
        above = above || v > 5.0L;
        below = below || v < -5.0L;
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(below);
}
