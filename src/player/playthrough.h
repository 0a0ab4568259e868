#pragma once

#include <cstdint>
#include <functional>

namespace kino::player {

class CPlayer;

// How a loaded movie runs from its start when nobody touches it, tick by tick at its
// frame rate: what a picture at a time shows, where a movie that stops comes to rest,
// and how far one pass through a movie that loops goes.
class CPlaythrough {
public:
    // Ticks a movie may take to come to rest or get through: ten minutes at its rate.
    static constexpr double kMaxSeconds = 600;

    explicit CPlaythrough(CPlayer& player);

    // Ticks played so far.
    int64_t Ticks() const { return ticks_; }
    // The movie has nothing more to show: the main timeline stopped, or the next tick
    // would take a looping main timeline back to its first frame (and a timeline of one
    // frame never moves on).
    bool Ended() const;
    // The main timeline stopped.
    bool Stopped() const;

    // One tick, with onTick told before it (the sound of the frame shown until then).
    // False, without a tick, once Ended.
    bool Step();
    // Ticks until count ticks have been played in all; false if the movie ended first.
    bool AdvanceTo(int64_t count);
    // Ticks until the main timeline stops (true) or the limit is reached (false).
    bool AdvanceToRest();

    // The ticks that pass in seconds at the movie's frame rate (whole ticks).
    int64_t TicksIn(double seconds) const;
    int64_t MaxTicks() const;

    std::function<void()> onTick;

private:
    CPlayer& player_;
    int64_t ticks_ = 0;
};

}  // namespace kino::player
