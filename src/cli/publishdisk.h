#pragma once

#include <string>

namespace kino::cli {

// What `kinorama publish PROJECT.krm FOLDER` does, for its --help.
extern const char* const kPublishToDiskDescription;

// `kinorama publish PROJECT.krm FOLDER`: publishes the project as the editor does to the
// hard drive, into FOLDER/N (N the project file's name without extension), and prints the
// paths of the page, the movie, the projector and the player folder, one a line. The
// project file is only read. A failure exits 1 with the message the editor shows.
int PublishToDiskCommand(const std::string& projectPath, const std::string& folder);

}  // namespace kino::cli
