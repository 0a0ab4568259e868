/*
 * Formats a millisecond count as minutes, seconds and milliseconds, after clamping a negative
 * count to zero.
 */
#include "recorder/core/soundtime.h"

#include <cinttypes>
#include <cstdio>

namespace kino::recorder {

std::string SoundTimeText(int64_t milliseconds) {
    const int64_t m = milliseconds < 0 ? 0 : milliseconds;
    char text[40];
    // Example: 3725042 ms gives 62 minutes, 5 seconds and 42 ms, which prints as 62:05.042.
    std::snprintf(text, sizeof text, "%" PRId64 ":%02d.%03d", m / 60000,
                  static_cast<int>(m % 60000 / 1000), static_cast<int>(m % 1000));
    return text;
}

}  // namespace kino::recorder
