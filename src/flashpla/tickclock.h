#pragma once

#include <cstdint>

namespace kino::flashpla {

// Keeps a movie at its frame rate however the window's timer fires: it counts the ticks
// due since it started, so late timer events do not add up to a slower movie, and after
// a long stall (a suspended machine, a slow frame) it plays only a few ticks to catch up
// and then goes on from there.
class CTickClock {
public:
    // The rate used for a movie that names none (0 frames a second) or an absurd one.
    static constexpr double kDefaultRate = 12;
    static constexpr double kMaxRate = 120;
    // Ticks played at once at most when the clock has fallen behind.
    static constexpr int kMaxCatchUp = 4;

    explicit CTickClock(double frameRate);

    double Rate() const { return rate_; }
    // Milliseconds between ticks.
    double Interval() const { return 1000.0 / rate_; }

    // Starts counting at nowMs: the first tick falls due one interval later.
    void Restart(int64_t nowMs);
    // The ticks to play at nowMs, at most kMaxCatchUp.
    int TicksDue(int64_t nowMs);

private:
    double rate_;
    int64_t start_ = 0;
    int64_t played_ = 0;  // ticks counted since start_
};

}  // namespace kino::flashpla
