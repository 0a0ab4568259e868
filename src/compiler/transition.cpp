#include "compiler/transition.h"

#include <cmath>

namespace kino::compiler {

CRandom& SharedRandom() {
    static CRandom random;
    return random;
}

long double TransitionValue(int32_t style, float a, float b, float t) {
    // The straight path is rounded to single precision before any curve is added to it.
    const float lin = a + (b - a) * t;
    switch (style) {
    case kTransitionNone:
        return a;
    case kTransitionWaves: {
        // One full sine period over the tween, 50 units high.
        const float phase = t * 6.28318f;
        return static_cast<long double>(lin) +
               static_cast<long double>(50.0 * std::sin(static_cast<double>(phase)));
    }
    case kTransitionWobble: {
        // A jitter in (-10, 10): the first draw is added in single precision, the second
        // subtracted from that at full precision.
        constexpr float kUnit = 3.0518509e-05f;  // 1/32767
        const float r1 = static_cast<float>(SharedRandom().Next());
        const float up = lin + r1 * kUnit * 10.0f;
        const float r2 = static_cast<float>(SharedRandom().Next());
        return static_cast<long double>(up) - static_cast<long double>(r2 * kUnit * 10.0f);
    }
    case kTransitionZigZag: {
        // A triangle wave: up to 12.5 at a quarter, down to -12.5 at three quarters and
        // back to 0 at the end, standing across the path, so that a steep track bends
        // less than a flat one. The wave alone is added: the track still starts at its
        // begin value and arrives at its end value.
        double z;
        if (t <= 0.25)
            z = static_cast<double>(50.0f * t);
        else if (t <= 0.75)
            z = 50.0 * (0.5 - static_cast<double>(t));
        else
            z = static_cast<double>(50.0f * (t - 1.0f));
        const double h = std::atan2(static_cast<double>(b - a), 1.0);
        return static_cast<long double>(lin) + static_cast<long double>(z * std::cos(h));
    }
    case kTransitionLinear:
    default:
        return lin;
    }
}

}  // namespace kino::compiler
