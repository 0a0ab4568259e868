/*
 * Chooses and loads the movie. A named file goes to the player's LoadFile; otherwise the bytes
 * appended to selfPath go to LoadBytes. Title and base folder come from the named file, or from
 * programPath when none is named, and are set before loading, so they are filled even on failure.
 * Each failure writes a message naming the file to error. Only a missing trailer marker sets
 * nothingToPlay.
 */
#include "flashpla/moviesource.h"

#include <filesystem>
#include <system_error>

#include "flashpla/appendedmovie.h"
#include "player/player.h"

namespace kino::flashpla {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string FolderOf(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // When the absolute path cannot be formed, the base folder is left empty.
    return error ? std::string() : absolute.parent_path().string();
}

std::string NotPlayable(const std::string& path) {
    return "Cannot play " + Quoted(path) + ": it is not an uncompressed SWF movie, or it is damaged.";
}

}  // namespace

MovieSource LoadMovie(player::CPlayer& player, const std::string& moviePath,
                      const std::string& selfPath, const std::string& programPath) {
    MovieSource source;
    const std::string& shown = moviePath.empty() ? programPath : moviePath;
    source.title = fs::path(shown).filename().string();
    source.baseFolder = FolderOf(shown);

    if (!moviePath.empty()) {
        source.loaded = player.LoadFile(moviePath);
        if (!source.loaded) source.error = NotPlayable(moviePath);
        return source;
    }
    const AppendedMovie appended = ReadAppendedMovie(selfPath);
    // NoMovie means the trailer marker is absent, so this is a plain player run without a movie.
    if (appended.status == TrailerStatus::NoMovie) {
        source.nothingToPlay = true;
        source.error = "No movie to play: none was named, and none is appended to " + Quoted(programPath) + ".";
        return source;
    }
    // Any other status, such as FileTooShort or MovieOverlapsProgram, is turned into a phrase by
    // TrailerStatusText.
    if (appended.status != TrailerStatus::Found) {
        source.error = "Cannot play the movie of " + Quoted(programPath) + ": " +
                       TrailerStatusText(appended.status) + ".";
        return source;
    }
    source.loaded = player.LoadBytes(appended.bytes);
    if (!source.loaded) source.error = NotPlayable(programPath);
    return source;
}

}  // namespace kino::flashpla
