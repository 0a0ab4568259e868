/*
 * Converts between doubles and the text scripts write and read. FormatNumber takes the shortest
 * round-trip digits from to_chars in scientific form and lays them out as a whole number, a plain
 * fraction or exponent form; FormatRadix writes whole parts in other bases. The parsers share
 * helpers that strip spaces, take one sign and read a run of digits or a decimal, reporting how
 * many characters were used. Each public parser then turns that count into its value, 0 or NaN.
 */
#include "player/scriptnumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kino::player {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 is above any radix up to 36, so ReadDigits stops at any character that is not a digit of
    // its base.
    return 99;
}

// Digits of radix from the start of s; how many were read goes to used.
double ReadDigits(std::string_view s, int radix, size_t& used) {
    double value = 0;
    used = 0;
    while (used < s.size() && DigitValue(s[used]) < radix) {
        // Example: "1fz" in radix 16 reads 1, then f for 1*16+15 = 31, and stops at z with used 2.
        value = value * radix + DigitValue(s[used]);
        ++used;
    }
    return value;
}

// A decimal number at the start of s (digits, a point, an exponent); used says how much
// of s it took, 0 when s starts with none.
double ReadDecimal(std::string_view s, size_t& used) {
    used = 0;
    // Requiring a digit, or a point and then a digit, keeps from_chars from reading "inf", "nan"
    // or a lone point as numbers.
    if (s.empty() || !(IsDigit(s.front()) || (s.front() == '.' && s.size() > 1 && IsDigit(s[1]))))
        return kNaN;
    double value = 0;
    const auto result =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return kNaN;
    used = static_cast<size_t>(result.ptr - s.data());
    // Out of range: from_chars leaves the value alone. A negative exponent, or no whole
    // part, made it too small; anything else too large.
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view number = s.substr(0, used);
        const size_t e = number.find_first_of("eE");
        const std::string_view whole = number.substr(0, std::min(e, number.find('.')));
        // Example: "1e-400" has a minus after e and becomes 0, while "1e400" or 400 plain digits
        // become infinity. Without an exponent, only a whole part of all zeros (or none) can
        // underflow.
        const bool tiny = e != std::string_view::npos
                              ? e + 1 < number.size() && number[e + 1] == '-'
                              : whole.find_first_not_of('0') == std::string_view::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return value;
}

// An optional sign at the start of s, removed; -1 or 1.
double TakeSign(std::string_view& s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        const double sign = s.front() == '-' ? -1.0 : 1.0;
        s.remove_prefix(1);
        return sign;
    }
    return 1.0;
}

}  // namespace

std::string FormatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back exactly: 1234.5
    // becomes "1.2345e+03", so digits is "12345" and exponent is 3.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // [-]d[.ddd]e(+|-)xx
    const bool negative = text.front() == '-';
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits.push_back(c);
    int exponent = 0;
    // from_chars takes a leading '-' but not '+', so a '+' after the e is skipped.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);

    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // Example: 1e15 gives "1e+15", and 1.5e-7 gives "1.5e-7".
    if (exponent >= 15 || exponent < -5) {
        out += digits.front();
        if (count > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent >= 0) {
        // Example: 1500 has digits "15" and exponent 3, so two zeros follow: "1500". For 1234.5
        // the point goes after four digits.
        if (count <= exponent + 1) {
            out += digits + std::string(static_cast<size_t>(exponent + 1 - count), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                   digits.substr(static_cast<size_t>(exponent + 1));
        }
    } else {
        // Example: 0.00012 has exponent -4, so three zeros follow "0." and then "12".
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

std::string FormatRadix(double value, int radix) {
    if (radix < 2 || radix > 36 || radix == 10 || !std::isfinite(value)) return FormatNumber(value);
    double whole = std::trunc(std::fabs(value));
    if (whole >= 9007199254740992.0) return FormatNumber(value);  // beyond exact integers
    auto n = static_cast<uint64_t>(whole);
    std::string digits;
    do {
        const auto d = static_cast<int>(n % static_cast<uint64_t>(radix));
        // Digits come from the lowest up and go in front: 255 in radix 16 gives "ff".
        digits.insert(digits.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
        n /= static_cast<uint64_t>(radix);
    } while (n != 0);
    // No minus when the whole part is zero: -0.5 gives "0".
    return (value < 0 && whole != 0 ? "-" : "") + digits;
}

double ParseNumber(std::string_view text, int swfVersion) {
    if (swfVersion < 5) {
        // Only leading spaces are skipped and trailing text is ignored: "12abc" gives 12.
        std::string_view s = TrimLeft(text);
        const double sign = TakeSign(s);
        size_t used = 0;
        const double value = ReadDecimal(s, used);
        return used == 0 ? 0.0 : sign * value;
    }
    std::string_view s = Trim(text);
    if (s.empty()) return kNaN;
    const double sign = TakeSign(s);
    // Requiring more than two characters means "0x" alone falls through to ReadDecimal; it reads
    // only the 0, not the whole string, so the result is NaN.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        size_t used = 0;
        const double value = ReadDigits(s.substr(2), 16, used);
        // Hexadecimal must fill the rest: "0x1g" is NaN, while "-0x10" is -16 because the sign was
        // taken first.
        return used + 2 == s.size() ? sign * value : kNaN;
    }
    size_t used = 0;
    const double value = ReadDecimal(s, used);
    // Example: " 3.5 " gives 3.5; "3.5px" leaves text unread and gives NaN.
    return used != 0 && used == s.size() ? sign * value : kNaN;
}

double ParseIntPrefix(std::string_view text, int radix) {
    std::string_view s = TrimLeft(text);
    const double sign = TakeSign(s);
    // Only radix 0 or 16 takes a "0x" prefix; with radix 10, "0x1A" reads just the 0.
    if ((radix == 0 || radix == 16) && s.size() > 1 && s[0] == '0' &&
        (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        radix = 16;
    }
    if (radix == 0) radix = 10;
    if (radix < 2 || radix > 36) return kNaN;
    size_t used = 0;
    const double value = ReadDigits(s, radix, used);
    // Example: ("  -42px", 0) skips the spaces, takes the sign, reads 42 and gives -42.
    return used == 0 ? kNaN : sign * value;
}

double ParseFloatPrefix(std::string_view text) {
    std::string_view s = TrimLeft(text);
    const double sign = TakeSign(s);
    size_t used = 0;
    const double value = ReadDecimal(s, used);
    // Reads as far as the decimal goes: "3.14abc" gives 3.14, and "abc" gives NaN.
    return used == 0 ? kNaN : sign * value;
}

int32_t ToInt32(double value) {
    if (!std::isfinite(value)) return 0;
    // fmod keeps the sign of its operand, so negatives are shifted up by 2^32: -1 becomes
    // 4294967295, whose bits read back as int32 -1. 4294967297 wraps to 1.
    const double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    const double unsignedValue = wrapped < 0 ? wrapped + 4294967296.0 : wrapped;
    return static_cast<int32_t>(static_cast<uint32_t>(unsignedValue));
}

}  // namespace kino::player
