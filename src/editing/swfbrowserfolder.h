#pragma once

#include <optional>
#include <string>

namespace kino::editing {

// The folder the SWF browser navigates to for a path it is given (the start folder):
// an absolute path of an existing folder, with a trailing "/". A relative path, a file
// or a missing folder gives nothing, and the browser stays where it is.
std::optional<std::string> SwfBrowserFolder(const std::string& path);

}  // namespace kino::editing
