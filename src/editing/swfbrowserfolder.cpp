/*
 * Accepts a browser start path only when it is absolute and names an existing folder.
 */
#include "editing/swfbrowserfolder.h"

#include <filesystem>
#include <system_error>

#include "editing/swffilelist.h"

namespace kino::editing {

std::optional<std::string> SwfBrowserFolder(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty() || path.front() != '/') return std::nullopt;
    std::error_code error;
    // A failed status check counts as no folder.
    if (!fs::is_directory(path, error) || error) return std::nullopt;
    return FolderWithSeparator(path);
}

}  // namespace kino::editing
