// The tick clock: ticks fall due at the frame rate however the timer fires, and a stall
// is not made up for all at once.

#include <gtest/gtest.h>

#include "flashpla/tickclock.h"

namespace kino::flashpla {
namespace {

TEST(TickClock, TakesTheMovieRateOrADefaultForNoneOrAnAbsurdOne) {
    EXPECT_DOUBLE_EQ(CTickClock(12).Interval(), 1000.0 / 12);
    EXPECT_DOUBLE_EQ(CTickClock(0.5).Interval(), 2000);
    EXPECT_DOUBLE_EQ(CTickClock(0).Rate(), CTickClock::kDefaultRate);
    EXPECT_DOUBLE_EQ(CTickClock(-3).Rate(), CTickClock::kDefaultRate);
    EXPECT_DOUBLE_EQ(CTickClock(std::numeric_limits<double>::quiet_NaN()).Rate(), CTickClock::kDefaultRate);
    EXPECT_DOUBLE_EQ(CTickClock(255).Rate(), CTickClock::kMaxRate);
}

TEST(TickClock, LateTimerEventsDoNotSlowTheMovieDown) {
    CTickClock clock(10);  // a tick every 100 ms
    clock.Restart(1000);
    EXPECT_EQ(clock.TicksDue(1000), 0);
    EXPECT_EQ(clock.TicksDue(1099), 0);
    EXPECT_EQ(clock.TicksDue(1100), 1);
    EXPECT_EQ(clock.TicksDue(1150), 0);
    // Events 130 ms apart: over a second the movie still plays ten ticks.
    int ticks = 1;
    for (int64_t now = 1230; now <= 2000; now += 130) ticks += clock.TicksDue(now);
    ticks += clock.TicksDue(2000);
    EXPECT_EQ(ticks, 10);
}

TEST(TickClock, AStallIsMadeUpForByAFewTicksOnly) {
    CTickClock clock(10);
    clock.Restart(0);
    EXPECT_EQ(clock.TicksDue(300), 3);
    EXPECT_EQ(clock.TicksDue(60'000), CTickClock::kMaxCatchUp);
    // Counting goes on from the stall, not from the start.
    EXPECT_EQ(clock.TicksDue(60'050), 0);
    EXPECT_EQ(clock.TicksDue(60'100), 1);
    // A clock that goes back gives nothing.
    EXPECT_EQ(clock.TicksDue(100), 0);
}

}  // namespace
}  // namespace kino::flashpla
