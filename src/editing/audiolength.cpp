/*
 * Turns a millisecond count written in digits into seconds text.
 */
#include "editing/audiolength.h"

#include <algorithm>
#include <cctype>

namespace kino::editing {

std::string AudioLengthSeconds(const std::string& milliseconds) {
    if (milliseconds.empty() ||
        !std::all_of(milliseconds.begin(), milliseconds.end(), [](unsigned char c) { return std::isdigit(c); }))
        return {};
    std::string digits = milliseconds;
    // Padding to four digits leaves one digit before the point: "45" becomes "0045", then "0.045".
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    digits.insert(digits.size() - 3, 1, '.');
    return digits;
}

}  // namespace kino::editing
