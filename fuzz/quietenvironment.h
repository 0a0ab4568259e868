#pragma once

// Reading old projects encodes their WAV sounds with lame, and compiling encodes every
// sound: a fuzz target that reaches either must not start a process per input, which
// would bury the faults it looks for under the encoder's time. Nor may it read the
// user's settings. Included by exactly one source of each such target.
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("PATH", "/nonexistent", 1);
    setenv("KINORAMA_SETTINGS", "/nonexistent/settings.ini", 1);
    return 0;
}
