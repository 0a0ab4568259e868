#pragma once

#include <cstdint>

namespace kino::compiler {

// Transition style of an effect track: how a value moves from its begin state to its
// end state over a tween.
enum TransitionStyle : int32_t {
    kTransitionNone = 0,
    kTransitionLinear = 1,
    kTransitionWaves = 2,
    kTransitionWobble = 3,
    kTransitionZigZag = 4,
};

// The pseudo-random sequence behind Wobble and the blur effect: values 0 to 32767 from a
// 32-bit linear congruential state that starts at 1 and is never reseeded by the program,
// so one process produces one sequence, continued across compiles. Seed exists for tests.
class CRandom {
public:
    static constexpr uint32_t kInitialState = 1;

    int32_t Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int32_t>((m_state >> 16) & 0x7FFFu);
    }
    void Seed(uint32_t state) { m_state = state; }
    uint32_t State() const { return m_state; }

private:
    uint32_t m_state = kInitialState;
};

// The one generator of the process. Compiles run one at a time, so it needs no lock.
CRandom& SharedRandom();

// Value of a track at position t (0 at the begin state, 1 at the end state) of a tween
// from a to b. Unknown styles move linearly. Wobble draws two values from SharedRandom().
// The result keeps extended precision; callers truncate or round it where they use it.
long double TransitionValue(int32_t style, float a, float b, float t);

}  // namespace kino::compiler
