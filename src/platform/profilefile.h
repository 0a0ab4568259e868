#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/profiledocument.h"

namespace kino::platform {

// A profile (INI) file on the disk, read afresh for every call, with the limits of the
// classic profile functions: values are read into a 255-byte buffer, a section's key
// list into a 90-byte buffer and the section names into a 2000-byte buffer. A missing,
// unreadable or oversized file reads as one without sections. Writing replaces the file
// as a whole through a new file in the same folder, so a failed write leaves the old
// file as it was; a file that exists but cannot be read is never written over.
class CProfileFile {
public:
    static constexpr size_t kValueBuffer = 255;
    static constexpr size_t kKeyListBuffer = 90;
    static constexpr size_t kSectionNamesBuffer = 2000;
    // Larger files are not read: far beyond any profile the program writes.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    explicit CProfileFile(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    // The value cut to 254 bytes, or "" when missing.
    std::string Read(const std::string& section, const std::string& key) const;
    // The leading decimal number of the value (clamped to 32 bits), or 0 when the key is
    // missing or does not start with a number.
    int32_t ReadInt(const std::string& section, const std::string& key) const;
    // True when the section has at least one key.
    bool SectionExists(const std::string& section) const;
    // The section names in file order; names that do not fit whole into the buffer are
    // left out.
    std::vector<std::string> SectionNames() const;

    // Creates the file and the section when needed. False when a name or value cannot be
    // stored (see CProfileDocument::Set) or the file cannot be read or written.
    bool Write(const std::string& section, const std::string& key, const std::string& value) const;
    // Several keys of one section in one replacement of the file, in the given order.
    bool WriteSection(const std::string& section,
                      const std::vector<std::pair<std::string, std::string>>& values) const;
    // Removes the section's header and keys; every other line keeps its content and
    // order. False when there is no such section or the file cannot be written.
    bool DeleteSection(const std::string& section) const;

    // The whole file at once, for reading many values: a missing file gives an empty
    // document; false when the file exists but cannot be read (or is too large).
    bool Load(CProfileDocument& document) const;
    // Read, ReadInt and SectionExists on a loaded document.
    static std::string ValueIn(const CProfileDocument& document, const std::string& section,
                               const std::string& key);
    static int32_t IntIn(const CProfileDocument& document, const std::string& section, const std::string& key);
    static bool HasKeysIn(const CProfileDocument& document, const std::string& section);

    // Reads a decimal number as the profile functions do: leading blanks, a sign, then
    // digits up to the first other character; clamped to 32 bits; 0 when none.
    static int32_t ParseInt(const std::string& text);

private:
    bool Store(const CProfileDocument& document) const;

    std::string m_path;
};

}  // namespace kino::platform
