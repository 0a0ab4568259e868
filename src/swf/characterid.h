#pragma once

#include <cstdint>

namespace kino::swf {

// Process-wide provisional id counter of the writer objects: distinct values while
// one file is built, reset after every written movie. Not thread-safe, by design:
// two files are never written at the same time.
int16_t NextCharacterId();
void ResetCharacterIdCounter();

}  // namespace kino::swf
