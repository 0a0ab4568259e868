#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/fileerror.h"

namespace kino::platform {

// Reads the whole file into bytes. Returns the kind of failure (None on success).
FileErrorKind ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// Replaces the file at path with bytes without ever leaving a damaged file behind: the
// bytes go to a new file in the same folder, are flushed to the disk, and only then is
// that file renamed over path. On failure the previous file is untouched and nothing
// else is left in the folder. created, when given, tells whether the new file could be
// created at all (a failure after that is one of writing).
FileErrorKind WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                  bool* created = nullptr);

// Copies from to a new file to; fails with AlreadyExists when to exists, and leaves
// no partial copy behind.
FileErrorKind CopyFileNoOverwrite(const std::string& from, const std::string& to);

// True when path names a file (a folder does not count).
bool FileExists(const std::string& path);

}  // namespace kino::platform
