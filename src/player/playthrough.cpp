/*
 * Runs a loaded CPlayer tick by tick with no host. Step refuses once Ended, AdvanceTo repeats Step
 * up to a total count, and AdvanceToRest advances until the main timeline stops or the limit from
 * TicksIn(kMaxSeconds) is reached. Each tick calls onTick before Advance.
 */
#include "player/playthrough.h"

#include <cmath>

#include "player/player.h"

namespace kino::player {

CPlaythrough::CPlaythrough(CPlayer& player) : player_(player) {}

bool CPlaythrough::Stopped() const { return !player_.IsPlaying(); }

bool CPlaythrough::Ended() const {
    if (!player_.IsLoaded() || Stopped()) return true;
    const int total = player_.TotalFrames();
    return total <= 1 || player_.CurrentFrame() >= total - 1;
}

bool CPlaythrough::Step() {
    if (Ended()) return false;
    if (onTick) onTick();
    player_.Advance();
    ++ticks_;
    return true;
}

bool CPlaythrough::AdvanceTo(int64_t count) {
    while (ticks_ < count)
        if (!Step()) return false;
    return true;
}

bool CPlaythrough::AdvanceToRest() {
    const int64_t limit = MaxTicks();
    // Unlike Step, this ignores Ended, so a looping movie runs to the limit and returns false.
    while (!Stopped() && ticks_ < limit) {
        if (onTick) onTick();
        player_.Advance();
        ++ticks_;
    }
    return Stopped();
}

int64_t CPlaythrough::TicksIn(double seconds) const {
    // A rate of 0 or less counts as 12; the epsilon keeps a product rounded just below a whole
    // number from losing a tick.
    const double rate = player_.FrameRate() > 0 ? player_.FrameRate() : 12.0;
    return static_cast<int64_t>(std::floor(seconds * rate + 1e-9));
}

int64_t CPlaythrough::MaxTicks() const { return TicksIn(kMaxSeconds); }

}  // namespace kino::player
