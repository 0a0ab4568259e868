#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editing/folderentry.h"
#include "editing/swffilerow.h"

namespace kino::editing {

// The SWF browser's file list for a folder: which entries it shows and how.

// A file length as the list shows it: above 1 048 576 bytes in megabytes with two
// decimals, below 1025 bytes "1 KB", otherwise in whole kilobytes.
std::string SwfSizeText(std::uintmax_t bytes);

// Whether a full path is listed: it contains ".SWF" in any case, anywhere, so
// "a.swf.bak" is listed, and so is every file of a folder named "x.swf".
bool IsListedAsSwf(std::string_view fullPath);

// The folder with a trailing "/", as the list's "Directory" column shows it.
std::string FolderWithSeparator(std::string folder);

// The rows for a folder's entries, in the order given.
std::vector<CSwfFileRow> SwfFileRows(const std::string& folder,
                                     const std::vector<CFolderEntry>& entries);

// The rows for a folder on disk, in the order the file system lists it. Entries whose
// length cannot be read (subfolders among them) are skipped; an unreadable folder gives
// no rows.
std::vector<CSwfFileRow> ReadSwfFileRows(const std::string& folder);

}  // namespace kino::editing
