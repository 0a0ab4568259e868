#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Text helpers for the SWF dump: printf-style formatting, SWF fixed-point numbers,
// quoted Windows-1252 strings and the shortened lists shown on tag lines.
namespace kino::cli::swfdump {

// Style lists longer than this are shortened on the tag line.
constexpr size_t kMaxListed = 8;

// Appends printf-style text to s.
[[gnu::format(printf, 2, 3)]] void Add(std::string& s, const char* fmt, ...);
// printf-style text, cut to 255 characters (for short fields only).
[[gnu::format(printf, 1, 2)]] std::string Fmt(const char* fmt, ...);

// At most four decimals, trailing zeros dropped: 1.5, 0.25, -2, 0.3008.
std::string Decimal(double v);
// FIXED (16.16) and FIXED8 (8.8) values as decimals.
std::string Fixed16(int32_t v);
std::string Fixed8(int32_t v);

// A float or double as pushed by an action; integral values keep a ".0" so they
// cannot be mistaken for integer pushes.
std::string Number(double v, int digits);

// Windows-1252 bytes shown as ASCII; quotes, backslashes and other bytes escaped.
// After max characters the quote closes with "...".
std::string Quote(std::string_view s, size_t max = SIZE_MAX);

std::string Join(const std::vector<std::string>& items, const char* sep);

// "fills [a; b; ...; 3 more]": the total, then at most kMaxListed of the items.
std::string ListText(const char* what, const std::vector<std::string>& items, size_t total);

// Names of the set bits, lowest bit first, from a table of (bit, name).
std::string FlagNames(uint32_t flags, std::initializer_list<std::pair<uint32_t, const char*>> names);

}  // namespace kino::cli::swfdump
