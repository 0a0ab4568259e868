/*
 * Formats a double with printf. It chooses fixed or exponent form from the "%g" form of the value
 * and can trim the zeros of the fraction.
 */
#include "widgets/numberformat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kino::widgets {

namespace {

std::string Print(const char* format, double value) {
    char text[512];
    const int length = std::snprintf(text, sizeof text, format, value);
    if (length < 0) return {};
    // snprintf returns the untruncated length, so it is capped at the 511 characters the buffer
    // holds.
    return std::string(text, static_cast<size_t>(std::min<int>(length, sizeof text - 1)));
}

std::string Print(const char* format, int decimals, double value) {
    char text[512];
    const int length = std::snprintf(text, sizeof text, format, decimals, value);
    if (length < 0) return {};
    return std::string(text, static_cast<size_t>(std::min<int>(length, sizeof text - 1)));
}

bool IsExponentForm(const std::string& text) {
    return text.find_first_of("eE") != std::string::npos;
}

void TrimFraction(std::string& text) {
    const size_t exponent = text.find_first_of("eE");
    std::string mantissa = text.substr(0, exponent);
    const std::string tail = exponent == std::string::npos ? std::string() : text.substr(exponent);
    // A number without a point, such as "100", keeps its zeros.
    if (mantissa.find('.') == std::string::npos) return;
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    text = mantissa + tail;
}

}  // namespace

std::string FormatNumber(double value, int decimals, bool trimZeros) {
    // Fixed form of a huge value would run to hundreds of digits; the precision is bounded
    // to what a double holds.
    const int places = std::clamp(decimals, -1, 30);
    const std::string general = Print("%g", value);
    std::string text;
    // Negative decimals clamp to -1 and give "%g"; NaN and infinity always use "%g" and are never
    // trimmed.
    if (places < 0 || !std::isfinite(value))
        text = general;
    else
        text = Print(IsExponentForm(general) ? "%.*e" : "%.*f", places, value);
    if (trimZeros && std::isfinite(value)) TrimFraction(text);
    return text;
}

}  // namespace kino::widgets
