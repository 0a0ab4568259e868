#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kino::platform {

// The text of a profile (INI) file as the profile functions see it: "[name]" lines open
// sections, "key=value" lines inside a section hold values, lines starting with ';' or
// '#' are comments, anything else is kept but ignored. Section and key names are found
// without regard to case; the first section and the first key of a name win. Names and
// values are read with the white space around them removed, and a value enclosed in a
// pair of the same quotes loses them. Every line keeps its place when the text is
// changed, and a changed text ends each line with "\n". Reading and changing take time
// in proportion to the text and never more memory than a copy of it.
class CProfileDocument {
public:
    CProfileDocument() = default;
    explicit CProfileDocument(std::string_view text);

    // True when a section of that name has a header, keys or not.
    bool HasSection(std::string_view section) const { return FindSection(section, 0, nullptr) != std::string::npos; }
    // The value, or nothing when the section or key is missing.
    const std::string* Find(std::string_view section, std::string_view key) const;
    // The names of the keys of the first section of that name, in file order.
    std::vector<std::string> Keys(std::string_view section) const;
    // Every section name in file order, each name once (its first spelling).
    std::vector<std::string> SectionNames() const;

    // Sets the values, replacing a key of the same name in place and adding the others
    // at the end of the section; a missing section is added at the end of the text.
    // False, changing nothing, when a name or value could not be read back as written:
    // empty names, line breaks or other control characters, white space at either end of
    // a name, ']' in a section name, '=' in a key, or a key that would read as a comment
    // or a section.
    bool Set(std::string_view section, const std::vector<std::pair<std::string, std::string>>& values);
    // Removes every section of that name with all its lines; false when there is none.
    bool RemoveSection(std::string_view section);

    std::string Text() const;

    static bool IsValidSectionName(std::string_view name);
    static bool IsValidKey(std::string_view key);
    static bool IsValidValue(std::string_view value);

private:
    enum class Kind { Other, Section, Value };
    struct Line {
        Kind kind = Kind::Other;
        std::string raw;    // as in the file, without its line break
        std::string name;   // section name or key
        std::string value;  // for values
    };

    // The first line of the first section of that name, or npos; end is one past its
    // last line.
    size_t FindSection(std::string_view section, size_t from, size_t* end) const;

    std::vector<Line> m_lines;
};

}  // namespace kino::platform
