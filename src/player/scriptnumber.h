#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kino::player {

// Numbers as scripts write and read them.

// The shortest digits that read back as the same double, "NaN", "Infinity" or
// "-Infinity"; whole numbers without a point; exponent form ("1e+15", "1.5e-7") from
// 1e15 on and below 1e-5, as players print numbers.
std::string FormatNumber(double value);

// The whole part of value in base radix (2 to 36), lowercase digits; "NaN" and the
// infinities as FormatNumber gives them.
std::string FormatRadix(double value, int radix);

// A string as a number. From SWF 5 on the whole string (spaces around it aside) must be
// a decimal or 0x hexadecimal number, or the result is NaN, so is an empty string. SWF 4
// files take the number the string starts with, and 0 when it starts with none.
double ParseNumber(std::string_view text, int swfVersion);

// parseInt and parseFloat: the number the text starts with (after spaces), NaN for none.
// radix 0 reads "0x" as hexadecimal and anything else as decimal.
double ParseIntPrefix(std::string_view text, int radix);
double ParseFloatPrefix(std::string_view text);

// The 32-bit integer of bit operations: whole part modulo 2^32; NaN and the infinities 0.
int32_t ToInt32(double value);

}  // namespace kino::player
