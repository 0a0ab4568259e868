#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "editing/usermessage.h"

namespace kino::editing {

// The text fields of the property pages: what they accept and the platform's messages
// when a field does not hold a number of its kind. A refused field stops the apply.
namespace pagefield {

inline constexpr const char* kWholeNumberMessage = "Please enter an integer.";
inline constexpr const char* kDecimalMessage = "Please enter a number.";

// A whole number in the range of a 32-bit integer; spaces around it and a sign are fine.
std::optional<int32_t> ParseWhole(const std::string& text);
// A finite decimal number such as "-12.5"; spaces around it are fine.
std::optional<double> ParseDecimal(const std::string& text);

// The message for a whole-number field that must lie within low to high.
std::string RangeMessage(int32_t low, int32_t high);
// The box that shows a refused field.
CUserMessage Refusal(const std::string& text);

// The text a field shows for a whole number, and for a decimal (six significant digits,
// without trailing zeros: 45, 22.5).
std::string WholeText(int32_t value);
std::string DecimalText(double value);

// Cuts a stored value to a whole number toward zero, bounded to the 32-bit range; a
// value that is not a number shows as 0.
int32_t CutToWhole(double value);

}  // namespace pagefield

}  // namespace kino::editing
