#pragma once

#include <string>
#include <string_view>

namespace kino::model {

// The part of a path after its last folder separator. Project files written on
// Windows carry backslashes, so both '/' and '\' separate folders.
std::string FileNamePart(std::string_view path);

}  // namespace kino::model
