#pragma once

#include "cli/arguments.h"

namespace kino::cli {

// What `kinorama serve` does, for its --help.
extern const char* const kServeDescription;

// `kinorama serve FOLDER [--port N]`: serves a published folder read-only on 127.0.0.1,
// prints its address as the first line, and serves until SIGINT or SIGTERM (exit 0). A
// missing folder, a bad or taken port exit non-zero with a message.
int RunServe(const Arguments& args);

}  // namespace kino::cli
