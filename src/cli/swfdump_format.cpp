/*
 * Turns decoded values into the text of the dump. Add and Fmt wrap vsnprintf: Add grows to any
 * length, while Fmt cuts at its stack buffer. The number helpers build on Fmt and strip or add
 * digits so values read the same on every line. Quote, Join, ListText and FlagNames build the
 * strings, lists and flag sets that the decoders put on tag lines.
 */
#include "cli/swfdump_format.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace kino::cli::swfdump {

void Add(std::string& s, const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    // A first pass into a stack buffer covers most calls; n is the full length even when the text
    // was cut.
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buf) {
        s.append(buf, static_cast<size_t>(n));
        return;
    }
    // Longer text needs a second pass. The va_list was used up, so it is started again, and one
    // extra byte holds vsnprintf's terminator until the resize drops it.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    va_start(ap, fmt);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    va_end(ap);
    big.resize(static_cast<size_t>(n));
    s += big;
}

std::string Fmt(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return {};
    // vsnprintf keeps room for its terminator, so at most 255 characters are kept.
    return std::string(buf, std::min(static_cast<size_t>(n), sizeof buf - 1));
}

std::string Decimal(double v) {
    std::string s = Fmt("%.4f", v);
    // Trailing zeros are dropped, then a bare point. 0.30078125 prints as "0.3008", and 2 goes
    // from "2.0000" to "2".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // Small negatives round to "-0.0000", which strips to "-0" and is shown as "0".
    if (s == "-0") s = "0";
    return s;
}

// For example, 98304 / 65536 gives "1.5".
std::string Fixed16(int32_t v) { return Decimal(v / 65536.0); }
std::string Fixed8(int32_t v) { return Decimal(v / 256.0); }

std::string Number(double v, int digits) {
    std::string s = Fmt("%.*g", digits, v);
    // Only all-digit results get ".0": 3 prints as "3.0", while "1e+20", "0.5" and "inf" stay as
    // they are.
    if (s.find_first_not_of("-0123456789") == std::string::npos) s += ".0";
    return s;
}

std::string Quote(std::string_view s, size_t max) {
    std::string q = "\"";
    size_t n = 0;
    for (const char ch : s) {
        // max characters are copied before the quote closes early, so "abcdef" with max 3 gives
        // "abc"... A string of exactly max characters closes normally.
        if (n++ == max) {
            q += "\"...";
            return q;
        }
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += ch;
        } else if (c >= 0x20 && c < 0x7F) {
            q += ch;
        } else {
            Add(q, "\\x%02X", c);
        }
    }
    q += '"';
    return q;
}

std::string Join(const std::vector<std::string>& items, const char* sep) {
    std::string s;
    for (const std::string& item : items) {
        if (!s.empty()) s += sep;
        s += item;
    }
    return s;
}

std::string ListText(const char* what, const std::vector<std::string>& items, size_t total) {
    std::string s = Fmt("%zu %s [", total, what);
    for (size_t i = 0; i < items.size() && i < kMaxListed; ++i) {
        if (i) s += "; ";
        s += items[i];
    }
    // total can exceed the number of items when decoding stopped early, and the "more" count is
    // taken from total.
    if (total > kMaxListed) Add(s, "; %zu more", total - kMaxListed);
    return s + "]";
}

std::string FlagNames(uint32_t flags, std::initializer_list<std::pair<uint32_t, const char*>> names) {
    std::vector<std::string> set;
    for (const auto& [bit, name] : names)
        if (flags & bit) set.emplace_back(name);
    return Join(set, " ");
}

}  // namespace kino::cli::swfdump
