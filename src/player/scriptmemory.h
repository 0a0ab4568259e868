#pragma once

#include <cstdint>

namespace kino::player {

// What the live data of one script heap holds: its strings' bytes, its objects and their
// members. Strings and objects keep the tally themselves, from when they are made until
// they are freed, so that the heap can refuse to grow past its limits.
struct ScriptMemory {
    int64_t stringBytes = 0;
    int64_t objects = 0;
    int64_t members = 0;
};

}  // namespace kino::player
