#pragma once

#include <string>

namespace kino::player {
class CPlayer;
}

namespace kino::flashpla {

// The movie FlashPla was asked to play, loaded into the player: a movie file, or the
// movie appended to the program's own file.
struct MovieSource {
    bool loaded = false;
    // Nothing named and nothing appended: a plain player that should say how to use it.
    bool nothingToPlay = false;
    std::string error;       // why nothing was loaded, naming the file
    std::string title;       // the file's name, for the window
    std::string baseFolder;  // the folder the movie came from, for its relative links
};

// Loads moviePath, or when it is empty the movie appended to selfPath (the running
// program's file, "/proc/self/exe"), which the user knows as programPath.
MovieSource LoadMovie(player::CPlayer& player, const std::string& moviePath,
                      const std::string& selfPath, const std::string& programPath);

}  // namespace kino::flashpla
