/*
 * Builds the SWF browser's file rows. A folder on disk is read into name and length entries, and
 * only entries whose folder-plus-name path passes the ".SWF" test are kept. Each kept row gets its
 * size text and the folder with its trailing separator.
 */
#include "editing/swffilelist.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kino::editing {

std::string SwfSizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMegabyte = 1'048'576;
    // Lengths up to 1024 bytes, zero included, all read as "1 KB".
    if (bytes < 1025) return "1 KB";
    char text[64];
    // Exactly 1 048 576 bytes stays in kilobytes, as "1024 KB"; 1 572 864 bytes gives "1.50 MB".
    if (bytes > kMegabyte) {
        std::snprintf(text, sizeof text, "%0.2f MB", static_cast<double>(bytes) / kMegabyte);
    } else {
        // 3000 bytes is 2.93 KB and prints rounded, as "3 KB".
        std::snprintf(text, sizeof text, "%0.0f KB", static_cast<double>(bytes) / 1024);
    }
    return text;
}

bool IsListedAsSwf(std::string_view fullPath) {
    constexpr std::string_view kMark = ".SWF";
    if (fullPath.size() < kMark.size()) return false;
    for (size_t at = 0; at + kMark.size() <= fullPath.size(); ++at) {
        bool same = true;
        for (size_t i = 0; i < kMark.size() && same; ++i) {
            char c = fullPath[at + i];
            // Only ASCII letters are folded, so the match ignores ASCII case alone.
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            same = c == kMark[i];
        }
        if (same) return true;
    }
    return false;
}

std::string FolderWithSeparator(std::string folder) {
    // An empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::vector<CSwfFileRow> SwfFileRows(const std::string& folder,
                                     const std::vector<CFolderEntry>& entries) {
    const std::string shown = FolderWithSeparator(folder);
    std::vector<CSwfFileRow> rows;
    for (const CFolderEntry& entry : entries) {
        if (IsListedAsSwf(shown + entry.name))
            rows.push_back({entry.name, SwfSizeText(entry.size), shown});
    }
    return rows;
}

std::vector<CSwfFileRow> ReadSwfFileRows(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<CFolderEntry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // A folder that cannot be opened leaves error set, so the loop never runs; an increment error
    // stops it and keeps the entries read so far.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code sizeError;
        const std::uintmax_t size = it->file_size(sizeError);
        if (sizeError) continue;
        entries.push_back({it->path().filename().string(), size});
    }
    return SwfFileRows(folder, entries);
}

}  // namespace kino::editing
