#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flashpla/projectortrailer.h"

namespace kino::flashpla {

// The movie a projector carries: read from the end of its own program file.
struct AppendedMovie {
    TrailerStatus status = TrailerStatus::Unreadable;
    std::vector<uint8_t> bytes;  // the movie, when status is Found
};

// Reads the movie appended to the file at path (for the running program,
// "/proc/self/exe"). Only the bytes the trailer names are read, never more than the file
// holds, and never the program's own.
AppendedMovie ReadAppendedMovie(const std::string& path);

}  // namespace kino::flashpla
