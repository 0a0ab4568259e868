#include "flashpla/tickclock.h"

#include <cmath>

namespace kino::flashpla {

CTickClock::CTickClock(double frameRate)
    : rate_(std::isfinite(frameRate) && frameRate > 0
                ? (frameRate > kMaxRate ? kMaxRate : frameRate)
                : kDefaultRate) {}

void CTickClock::Restart(int64_t nowMs) {
    start_ = nowMs;
    played_ = 0;
}

int CTickClock::TicksDue(int64_t nowMs) {
    if (nowMs <= start_) return 0;
    const auto due = static_cast<int64_t>(std::floor(static_cast<double>(nowMs - start_) / Interval()));
    const int64_t behind = due - played_;
    if (behind <= 0) return 0;
    if (behind > kMaxCatchUp) {
        // Too far behind: the ticks beyond the catch-up are let go, and the count goes on
        // from now.
        Restart(nowMs);
        return kMaxCatchUp;
    }
    played_ = due;
    return static_cast<int>(behind);
}

}  // namespace kino::flashpla
