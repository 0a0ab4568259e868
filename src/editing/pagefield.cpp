/*
 * Turns the text of property-page fields into numbers and back. The two parsers trim spaces and
 * tabs and accept only a sign and plain digits, plus one point for decimals. Anything else gives
 * nullopt, so the caller can refuse the field with a message. The text and cut helpers go the
 * other way, from stored values to what a field shows.
 */
#include "editing/pagefield.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kino::editing::pagefield {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::optional<int32_t> ParseWhole(const std::string& text) {
    const std::string t = Trimmed(text);
    size_t i = 0;
    bool negative = false;
    // A lone sign leaves i at the end of the text, so "-" and "+" are refused just like an empty
    // field.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        value = value * 10 + (t[i] - '0');
        // The check runs after each digit, so the running value stays far below int64 overflow.
        // The bound is max + 1 so that "-2147483648" still parses; the unsigned "2147483648" is
        // then refused by the range check below.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<double> ParseDecimal(const std::string& text) {
    const std::string t = Trimmed(text);
    if (t.empty()) return std::nullopt;
    // Plain digits, one point and a sign only: no hexadecimal, infinity or exponent forms.
    size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digits = true;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A sign or a point alone, such as "-" or ".", passes the loop but holds no digit.
    if (!digits) return std::nullopt;
    errno = 0;
    const double value = std::strtod(t.c_str(), nullptr);
    // A value too large for a double, such as several hundred digits, makes strtod set ERANGE and
    // is refused.
    if (errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string RangeMessage(int32_t low, int32_t high) {
    return "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".";
}

CUserMessage Refusal(const std::string& text) { return {kProgramCaption, text}; }

std::string WholeText(int32_t value) { return std::to_string(value); }

std::string DecimalText(double value) {
    char buffer[64];
    // %.6g gives "22.5" for 22.5 and "45" for 45.0, but exponent form such as "1.23457e+06" for
    // 1234567.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

int32_t CutToWhole(double value) {
    if (std::isnan(value)) return 0;
    const double cut = std::trunc(value);
    // Bounds are checked on the truncated double before the cast, since casting an out-of-range
    // double to int32 is undefined. For example, 3e9 gives 2147483647 and -7.9 gives -7.
    if (cut >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (cut <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(cut);
}

}  // namespace kino::editing::pagefield
