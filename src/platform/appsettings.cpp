/*
 * Keeps the settings as a small text file of named values. Each read loads and parses the whole
 * file into a case-insensitive map. Each write loads the file, changes one entry and writes the
 * whole map back through WriteFileAtomically. Parse reads back everything Format writes, since
 * Quote and Unquote escape the same four characters and a number always goes out as eight
 * lowercase hex digits. Nothing but the path is kept between calls, so every read sees whatever
 * the last completed write left.
 */
#include "platform/appsettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace kino::platform {

namespace {

// One value as stored: a text, or a 32-bit number. The file reads like an exported
// registry key: "Name"="text" and "Name"=dword:0000001e, one per line.
struct Value {
    // Selects which of text and number is meaningful; Format writes only that one, and Parse
    // leaves the other at its default.
    bool isNumber = false;
    std::string text;
    uint32_t number = 0;
};

// Value names are matched without regard to case, as the registry matches them; a name
// keeps the spelling it was first written with.
struct NameLess {
    // Compares character by character after tolower, so "Volume" and "VOLUME" are one key; when
    // one name is a prefix of the other, the shorter sorts first, e.g. "ab" before "ABC".
    bool operator()(const std::string& a, const std::string& b) const {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            const int ca = std::tolower(static_cast<unsigned char>(a[i]));
            const int cb = std::tolower(static_cast<unsigned char>(b[i]));
            if (ca != cb) return ca < cb;
        }
        return a.size() < b.size();
    }
};

using Values = std::map<std::string, Value, NameLess>;

// Escapes backslash, double quote, newline and carriage return so a value always fits on one line
// and Unquote restores it exactly; every other byte passes through unchanged.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out + '"';
}

// Reads a quoted string at pos; nothing when it is not one.
std::optional<std::string> Unquote(std::string_view line, size_t& pos) {
    // On success pos ends just past the closing quote; a backslash makes the next character
    // literal except n and r, and a line that ends before the closing quote gives nothing.
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < line.size()) {
            const char e = line[++pos];
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> ParseDword(std::string_view hex) {
    // Accepts one to eight hex digits of either case, so the value always fits 32 bits; each digit
    // shifts the earlier ones four bits up, e.g. "1e" gives 1*16+14 = 30.
    if (hex.empty() || hex.size() > 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : hex) {
        uint32_t d;
        if (c >= '0' && c <= '9') d = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
        else return std::nullopt;
        v = v << 4 | d;
    }
    return v;
}

// Lines that are not values (the key line, blank lines, damage) are skipped.
Values Parse(std::string_view text) {
    Values values;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Lets files with CRLF line endings parse the same as LF ones.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        size_t pos = 0;
        const auto name = Unquote(line, pos);
        // The '=' must follow the closing quote directly; the bracketed key line that Format
        // writes first fails here because it does not start with a quote.
        if (!name || pos >= line.size() || line[pos] != '=') continue;
        ++pos;
        Value value;
        // ParseDword takes the whole rest of the line, so any character after the digits makes the
        // line be skipped.
        if (line.substr(pos).starts_with("dword:")) {
            const auto number = ParseDword(line.substr(pos + 6));
            if (!number) continue;
            value.isNumber = true;
            value.number = *number;
        } else {
            const auto quoted = Unquote(line, pos);
            // The closing quote of the value must end the line.
            if (!quoted || pos != line.size()) continue;
            value.text = *quoted;
        }
        // On a duplicate name the later line wins, while the map keeps the spelling of the first
        // one.
        values[*name] = value;
    }
    return values;
}

std::string Format(const Values& values) {
    std::string out = "[";
    // The key line is only written; reading never checks it.
    out += CAppSettings::kKeyPath;
    out += "]\n";
    for (const auto& [name, value] : values) {
        out += Quote(name) + '=';
        if (value.isNumber) {
            static const char kHex[] = "0123456789abcdef";
            out += "dword:";
            // Eight nibbles from the highest down, so 30 becomes 0000001e and a stored -1 becomes
            // ffffffff.
            for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(value.number >> shift) & 0xF];
        } else {
            out += Quote(value.text);
        }
        out += '\n';
    }
    return out;
}

Values Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    // Any read failure, including a missing file, counts as no values at all, so Store then writes
    // only the new value.
    if (ReadWholeFile(path, bytes) != FileErrorKind::None) return {};
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Store(const std::string& path, const std::string& name, Value value) {
    Values values = Load(path);
    // When the name already exists under another case, that spelling stays as the key and only the
    // value changes.
    values.insert_or_assign(values.count(name) ? values.find(name)->first : name, std::move(value));
    std::error_code error;
    const auto folder = std::filesystem::path(path).parent_path();
    // The error is ignored here; if the folder could not be made, the write below fails and
    // reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    const std::string text = Format(values);
    return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()),
                                               text.size())) == FileErrorKind::None;
}

}  // namespace

std::string DefaultSettingsPath() {
    // A non-empty override path from the environment wins outright. Otherwise the base is the XDG
    // config folder, then ~/.config, then a relative .config folder, with a fixed subpath
    // appended.
    if (const char* own = std::getenv("KINORAMA_SETTINGS"); own != nullptr && *own != '\0')
        return own;
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        base = std::string(home) + "/.config";
    else
        base = ".config";
    return base + "/VANTRI/Kinorama 3/3.0.ini";
}

CAppSettings::CAppSettings() : path_(DefaultSettingsPath()) {}

CAppSettings::CAppSettings(std::string path) : path_(std::move(path)) {}

std::string CAppSettings::ReadText(const std::string& name) const {
    const Values values = Load(path_);
    const auto it = values.find(name);
    // A number stored under the name reads as empty text, not as its digits.
    return it == values.end() || it->second.isNumber ? std::string() : it->second.text;
}

int32_t CAppSettings::ReadNumber(const std::string& name) const {
    const Values values = Load(path_);
    const auto it = values.find(name);
    // A stored number whose bits are ffffffff also reads as -1, the same as a missing value.
    return it == values.end() || !it->second.isNumber ? -1
                                                      : static_cast<int32_t>(it->second.number);
}

bool CAppSettings::WriteText(const std::string& name, const std::string& value) const {
    return Store(path_, name, Value{false, value, 0});
}

bool CAppSettings::WriteNumber(const std::string& name, int32_t value) const {
    // A negative value is stored as its two's complement bits, e.g. -2 as fffffffe, and the cast
    // in ReadNumber gives -2 back.
    return Store(path_, name, Value{true, {}, static_cast<uint32_t>(value)});
}

}  // namespace kino::platform
