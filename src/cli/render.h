#pragma once

#include "cli/arguments.h"

namespace kino::cli {

// What `kinorama render` does, for its --help.
extern const char* const kRenderDescription;

// `kinorama render MOVIE.swf OUT [--frame N|last | --time S] [--width W] [--height H]
// [--fps F]`: one frame as PNG, or the whole movie as GIF, MP4 or WebM. Returns the exit
// status; a failure leaves no output file.
int RunRender(const Arguments& args);

}  // namespace kino::cli
