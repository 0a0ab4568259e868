#pragma once

#include <string>

namespace kino::editing {

// "Set Scene Duration to Audio Length": the recorder's length in milliseconds as text
// becomes seconds by a "." before its last three digits ("12345" gives "12.345"). A
// length of fewer than four digits is padded with zeros ("45" gives "0.045"); a text
// that is not all digits gives "".
std::string AudioLengthSeconds(const std::string& milliseconds);

}  // namespace kino::editing
