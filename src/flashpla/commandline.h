#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kino::flashpla {

// What FlashPla is asked to do: play a movie file, or the movie appended to the program
// itself when none is named; in a window, or once into a picture.
class CCommandLine {
public:
    // Ticks a snapshot may ask for: more than a day of a movie at 12 frames a second.
    static constexpr int64_t kMaxTicks = 1'000'000;

    // args without the program's name. False, with Error() saying why, for arguments that
    // make no sense; a later Parse starts afresh.
    bool Parse(const std::vector<std::string>& args);

    // The movie file; empty for the movie appended to the program.
    const std::string& Movie() const { return movie_; }
    // The picture to write instead of opening a window; empty for a window.
    const std::string& Snapshot() const { return snapshot_; }
    bool IsSnapshot() const { return !snapshot_.empty(); }
    // Ticks played before the snapshot is taken.
    int64_t Ticks() const { return ticks_; }
    // --help was given: say how to use the program and play nothing.
    bool WantsHelp() const { return help_; }
    const std::string& Error() const { return error_; }

    // How to call the program named program.
    static std::string Usage(const std::string& program);

private:
    std::string movie_;
    std::string snapshot_;
    int64_t ticks_ = 0;
    bool help_ = false;
    std::string error_;
};

}  // namespace kino::flashpla
