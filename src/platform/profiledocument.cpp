/*
 * Parses profile text into one Line record per input line, keeping each line's raw text. Each
 * record is marked as a section header, a key=value line or anything else. Lookups scan the vector
 * linearly, with FindSection supplying a section's line range. Set and RemoveSection edit the
 * vector and rebuild the raw text only of lines they create or change. Text joins the raw texts
 * again, so untouched lines come back exactly as read.
 */
#include "platform/profiledocument.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace kino::platform {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool HasControl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

bool IsBlank(std::string_view line) { return Trim(line).empty(); }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

CProfileDocument::CProfileDocument(std::string_view text) {
    size_t start = 0;
    // A final "\n" does not produce an extra empty line: "a\nb" and "a\nb\n" both give two lines,
    // and empty text gives none.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Handles CRLF text: the '\r' is dropped from the parsed line and from its raw copy.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        Line line;
        line.raw = std::string(raw);
        const std::string_view body = Trim(raw);
        // Anything after ']' is ignored, so "[ Main ] ; x" is a header named "Main". A '[' line
        // with no ']' stays Other.
        if (!body.empty() && body.front() == '[') {
            const size_t close = body.find(']');
            if (close != std::string_view::npos) {
                line.kind = Kind::Section;
                line.name = std::string(Trim(body.substr(1, close - 1)));
            }
        } else if (!body.empty() && body.front() != ';' && body.front() != '#') {
            // The key ends at the first '=', so "a=b=c" gives key "a" and value "b=c". A line with
            // no '=' or with an empty key, such as "=x", stays Other.
            const size_t equals = body.find('=');
            const std::string_view key = equals == std::string_view::npos ? std::string_view{}
                                                                          : Trim(body.substr(0, equals));
            if (!key.empty()) {
                std::string_view value = Trim(body.substr(equals + 1));
                // Quotes are removed only as a matching pair: "\"a b\"" reads as a b, while "'x\""
                // is kept whole.
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                    value.back() == value.front())
                    value = value.substr(1, value.size() - 2);
                line.kind = Kind::Value;
                line.name = std::string(key);
                line.value = std::string(value);
            }
        }
        m_lines.push_back(std::move(line));
    }
}

size_t CProfileDocument::FindSection(std::string_view section, size_t from, size_t* end) const {
    for (size_t i = from; i < m_lines.size(); ++i) {
        // Names are compared without regard to case. The range stops at the next header of any
        // name, so a later section with the same name is not included.
        if (m_lines[i].kind != Kind::Section || !SameName(m_lines[i].name, section)) continue;
        size_t j = i + 1;
        while (j < m_lines.size() && m_lines[j].kind != Kind::Section) ++j;
        if (end != nullptr) *end = j;
        return i;
    }
    return std::string::npos;
}

// Only the first matching section is searched, and the first matching key in it wins.
const std::string* CProfileDocument::Find(std::string_view section, std::string_view key) const {
    size_t end = 0;
    const size_t start = FindSection(section, 0, &end);
    if (start == std::string::npos) return nullptr;
    for (size_t i = start + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Value && SameName(m_lines[i].name, key)) return &m_lines[i].value;
    return nullptr;
}

std::vector<std::string> CProfileDocument::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    size_t end = 0;
    const size_t start = FindSection(section, 0, &end);
    if (start == std::string::npos) return keys;
    for (size_t i = start + 1; i < end; ++i)
        if (m_lines[i].kind == Kind::Value) keys.push_back(m_lines[i].name);
    return keys;
}

std::vector<std::string> CProfileDocument::SectionNames() const {
    std::vector<std::string> names;
    // Headers with an empty name, such as "[]", are skipped. The first spelling of each name is
    // the one reported.
    std::unordered_set<std::string> seen;  // lower case
    for (const Line& line : m_lines) {
        if (line.kind != Kind::Section || line.name.empty()) continue;
        if (seen.insert(Lower(line.name)).second) names.push_back(line.name);
    }
    return names;
}

bool CProfileDocument::IsValidSectionName(std::string_view name) {
    // Comparing the trimmed size with the full size rejects a blank at either end of the name.
    return !name.empty() && Trim(name).size() == name.size() && !HasControl(name) &&
           name.find(']') == std::string_view::npos;
}

bool CProfileDocument::IsValidKey(std::string_view key) {
    return !key.empty() && Trim(key).size() == key.size() && !HasControl(key) &&
           key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';' &&
           key.front() != '#';
}

bool CProfileDocument::IsValidValue(std::string_view value) {
    // An empty value is accepted.
    if (HasControl(value) || Trim(value).size() != value.size()) return false;
    // A value in a pair of quotes would lose them when read.
    return !(value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front());
}

bool CProfileDocument::Set(std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& values) {
    // Every pair is checked before anything changes, so one bad pair leaves the document
    // untouched.
    if (!IsValidSectionName(section)) return false;
    for (const auto& [key, value] : values)
        if (!IsValidKey(key) || !IsValidValue(value)) return false;

    size_t end = 0;
    size_t start = FindSection(section, 0, &end);
    if (start == std::string::npos) {
        // A new section goes last, set off from the one before by an empty line.
        if (!m_lines.empty() && !IsBlank(m_lines.back().raw)) m_lines.push_back(Line{});
        Line header;
        header.kind = Kind::Section;
        header.name = std::string(section);
        header.raw = "[" + header.name + "]";
        m_lines.push_back(std::move(header));
        start = m_lines.size() - 1;
        end = m_lines.size();
    }
    // Each pair searches [start, end), and end grows with each insertion. If values repeats a key,
    // the later pair finds the line just added and overwrites it, so the last value wins.
    for (const auto& [key, value] : values) {
        size_t at = start + 1;
        while (at < end && !(m_lines[at].kind == Kind::Value && SameName(m_lines[at].name, key))) ++at;
        if (at < end) {
            // The key keeps the spelling it has in the file.
            m_lines[at].value = value;
            // The rebuilt line drops the original spacing and any quotes around the old value.
            m_lines[at].raw = m_lines[at].name + "=" + value;
            continue;
        }
        // New keys follow the section's last line that is not empty.
        size_t insert = end;
        while (insert > start + 1 && IsBlank(m_lines[insert - 1].raw)) --insert;
        Line line;
        line.kind = Kind::Value;
        line.name = key;
        line.value = value;
        line.raw = key + "=" + value;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insert), std::move(line));
        ++end;
    }
    return true;
}

bool CProfileDocument::RemoveSection(std::string_view section) {
    // One pass, however many sections of that name there are.
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    bool removing = false;
    bool removed = false;
    for (Line& line : m_lines) {
        // The flag is set again at every header. Lines before the first header are therefore
        // always kept, and the comments and blank lines of a removed section are removed with it.
        if (line.kind == Kind::Section) removing = SameName(line.name, section);
        removed = removed || removing;
        if (!removing) kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
    return removed;
}

// Every line, the last one included, ends with '\n'.
std::string CProfileDocument::Text() const {
    std::string text;
    for (const Line& line : m_lines) {
        text += line.raw;
        text += '\n';
    }
    return text;
}

}  // namespace kino::platform
