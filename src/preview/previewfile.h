#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kino::preview {

// The temporary file a preview's movie goes through: a unique name "emh....swf" in the
// temporary folder ($TMPDIR, else /tmp), created private to the user, holding the bytes
// given. Nothing when it cannot be created or written (nothing is left behind then).
std::optional<std::string> WritePreviewFile(std::span<const uint8_t> bytes);

// The folder temporary files go to.
std::string TemporaryFolder();

}  // namespace kino::preview
