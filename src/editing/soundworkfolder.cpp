#include "editing/soundworkfolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "model/filename.h"
#include "recorder/core/workingsoundfile.h"

namespace kino::editing {

CSoundWorkFolder::~CSoundWorkFolder() {
    if (m_folder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::optional<std::string> CSoundWorkFolder::PathFor(const std::string& name) {
    const std::string file = model::FileNamePart(name);
    if (file.empty() || file == "." || file == "..") return std::nullopt;
    if (m_folder.empty()) {
        // mkdtemp makes the folder with mode 0700: no one else can put or swap a file in it.
        std::string folder = recorder::TemporaryFolder() + "/kinoXXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) return std::nullopt;
        m_folder = folder;
    }
    return m_folder + "/" + file;
}

}  // namespace kino::editing
