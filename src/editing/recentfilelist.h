#pragma once

#include <string>
#include <vector>

#include "platform/appsettings.h"

namespace kino::editing {

// The project files opened or saved last, newest first, at most four: the "&File"
// menu's recent file list. They are kept in the settings store as "Recent File 1" to
// "Recent File 4".
class CRecentFileList {
public:
    static constexpr size_t kSize = 4;

    void Load(const platform::CAppSettings& settings);
    void Store(const platform::CAppSettings& settings) const;

    // Puts path first; an entry of the same path moves up instead of appearing twice,
    // and the oldest beyond four is dropped.
    void Add(const std::string& path);
    // A file that could not be opened leaves the list.
    void Remove(const std::string& path);

    const std::vector<std::string>& Files() const { return m_files; }

private:
    std::vector<std::string> m_files;
};

}  // namespace kino::editing
