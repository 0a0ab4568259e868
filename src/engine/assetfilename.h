#pragma once

#include <string_view>

namespace kino::engine {

// The libraries key their pictures and sounds by the source file's name without its
// folder, compared the way Windows compares file names: project files come from there,
// so paths may carry '\' as well as '/', and names are Windows-1252 bytes.

// The part of path after its last '/' or '\'.
std::string_view AssetFileName(std::string_view path);

// Equal without regard to case, with the Windows-1252 letters folded as well as ASCII.
bool SameAssetFileName(std::string_view a, std::string_view b);

}  // namespace kino::engine
