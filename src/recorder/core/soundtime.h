#pragma once

#include <cstdint>
#include <string>

namespace kino::recorder {

// A sound's length or position as the audio pages show it: "m:ss.mmm", minutes not
// limited to two digits. A negative count shows as 0:00.000.
std::string SoundTimeText(int64_t milliseconds);

}  // namespace kino::recorder
