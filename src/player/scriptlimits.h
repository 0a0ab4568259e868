#pragma once

#include <cstddef>
#include <cstdint>

namespace kino::player {

// How far a script may go before it is cut. Movies come from anywhere: a loop that never
// ends, a recursion without a base case or a string that doubles itself must cost a
// bounded share of a frame and of memory, and leave the movie playing.
struct ScriptLimits {
    // Actions one block may run, with everything it calls. A preloader or a control panel
    // runs a few dozen; a script looping over a few thousand items runs tens of
    // thousands. 200,000 actions take a few milliseconds here, well within one frame.
    static constexpr int64_t kBlockSteps = 200'000;
    // Actions all the blocks of one turn of the player (a tick, a mouse event) may run
    // together: frames that jump to each other queue scripts without end, and each may
    // spend its whole block budget.
    static constexpr int64_t kTurnSteps = 1'000'000;
    // Bytes of string that count as one action: copying and comparing long strings is
    // charged to the same budget as the actions that ask for it.
    static constexpr int64_t kBytesPerStep = 1024;
    // Function calls (and Call actions) nested inside one block.
    static constexpr int kCallDepth = 64;
    // With blocks open at once in one function.
    static constexpr int kWithDepth = 16;
    // Values on the stack.
    static constexpr size_t kStackSize = 65'536;
    // A longer string is cut to this many bytes.
    static constexpr size_t kStringBytes = 1 << 20;
    // Members of one object, elements of one array.
    static constexpr size_t kObjectMembers = 65'536;
    // What all live script data may hold together; past it the block is cut.
    static constexpr int64_t kLiveObjects = 100'000;
    static constexpr int64_t kLiveMembers = 1'000'000;
    static constexpr int64_t kLiveStringBytes = 64 << 20;
    // Objects made since the last collection before the heap looks for garbage again
    // (at least; it waits longer when many objects stay alive).
    static constexpr int64_t kCollectEvery = 4096;
    // Prototype chains are followed this far: a chain made circular by a script ends.
    static constexpr int kProtoDepth = 64;
    // Nested arrays are joined into strings this deep.
    static constexpr int kConvertDepth = 8;
};

}  // namespace kino::player
