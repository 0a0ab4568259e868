#pragma once

#include <optional>
#include <string>

namespace kino::editing {

// A folder of the user's own in the temporary folder (mode 0700) where an audio page
// keeps its working sounds under their own names: the audio library tells sounds apart
// by file name, so a sound keeps its name on its way through the page. The folder is
// made on first use and removed, with what it holds, when the page lets it go.
class CSoundWorkFolder {
public:
    CSoundWorkFolder() = default;
    ~CSoundWorkFolder();
    CSoundWorkFolder(const CSoundWorkFolder&) = delete;
    CSoundWorkFolder& operator=(const CSoundWorkFolder&) = delete;

    // Where a sound named name (its part after the last '/' or '\') goes in the folder.
    // None when that part is empty, "." or "..", or the folder cannot be made.
    std::optional<std::string> PathFor(const std::string& name);

    // The folder, empty until a path was asked for.
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
};

}  // namespace kino::editing
