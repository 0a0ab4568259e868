/*
 * Gives a profile file on the disk the behaviour of the classic profile functions, built on
 * CProfileDocument. Each public call loads the whole file into a fresh document and reads or
 * changes it. A changed document is written back through WriteFileAtomically. The static In
 * helpers let a caller load the file once and read many values from it.
 */
#include "platform/profilefile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>

#include "platform/files.h"

namespace kino::platform {

bool CProfileFile::Load(CProfileDocument& document) const {
    std::error_code error;
    // If the existence check itself fails, the document is still emptied but false is returned.
    if (!std::filesystem::exists(m_path, error)) {
        document = CProfileDocument();
        return !error;
    }
    std::ifstream in(m_path, std::ios::binary);
    if (!in) return false;
    // At most one byte past the limit is read, whatever the file is.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read sets eofbit and failbit, so only badbit marks a real error.
    if (in.bad()) return false;
    const auto got = static_cast<size_t>(in.gcount());
    if (got > kMaxFileBytes) return false;
    text.resize(got);
    document = CProfileDocument(text);
    return true;
}

bool CProfileFile::Store(const CProfileDocument& document) const {
    const std::string text = document.Text();
    return WriteFileAtomically(m_path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())) ==
           FileErrorKind::None;
}

std::string CProfileFile::ValueIn(const CProfileDocument& document, const std::string& section,
                                  const std::string& key) {
    const std::string* value = document.Find(section, key);
    // kValueBuffer includes room for a terminator, so at most 254 bytes are kept.
    return value == nullptr ? std::string() : value->substr(0, kValueBuffer - 1);
}

int32_t CProfileFile::IntIn(const CProfileDocument& document, const std::string& section, const std::string& key) {
    return ParseInt(ValueIn(document, section, key));
}

bool CProfileFile::HasKeysIn(const CProfileDocument& document, const std::string& section) {
    // The key list only has to hold one name to tell that the section is there.
    return !document.Keys(section).empty();
}

std::string CProfileFile::Read(const std::string& section, const std::string& key) const {
    CProfileDocument document;
    return Load(document) ? ValueIn(document, section, key) : std::string();
}

int32_t CProfileFile::ReadInt(const std::string& section, const std::string& key) const {
    CProfileDocument document;
    return Load(document) ? IntIn(document, section, key) : 0;
}

bool CProfileFile::SectionExists(const std::string& section) const {
    CProfileDocument document;
    return Load(document) && HasKeysIn(document, section);
}

std::vector<std::string> CProfileFile::SectionNames() const {
    CProfileDocument document;
    std::vector<std::string> names;
    if (!Load(document)) return names;
    // The buffer holds each name with its terminator, and one more terminator at the end.
    size_t used = 1;
    for (std::string& name : document.SectionNames()) {
        used += name.size() + 1;
        if (used > kSectionNamesBuffer) break;
        names.push_back(std::move(name));
    }
    return names;
}

bool CProfileFile::Write(const std::string& section, const std::string& key, const std::string& value) const {
    return WriteSection(section, {{key, value}});
}

bool CProfileFile::WriteSection(const std::string& section,
                                const std::vector<std::pair<std::string, std::string>>& values) const {
    CProfileDocument document;
    // Because of short-circuiting, a failed Load means Set is never called and the file is never
    // overwritten. A rejected Set stores nothing.
    return Load(document) && document.Set(section, values) && Store(document);
}

bool CProfileFile::DeleteSection(const std::string& section) const {
    CProfileDocument document;
    // When there is no such section, Store is skipped and the file stays as it was.
    return Load(document) && document.RemoveSection(section) && Store(document);
}

int32_t CProfileFile::ParseInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    // kLimit is 2147483648. Clamping at every step keeps value * 10 within int64. For example,
    // "-99999999999" gives -2147483648, "3000000000" gives 2147483647, "12abc" gives 12 and "abc"
    // gives 0.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min(value, kLimit - 1));
}

}  // namespace kino::platform
