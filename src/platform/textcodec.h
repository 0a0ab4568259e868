#pragma once

#include <string>
#include <string_view>

namespace kino::platform {

// Project files keep texts as bytes of the Windows-1252 code page; output for people
// and for scripts (terminals, JSON) is UTF-8. Bytes that the code page leaves
// undefined become U+FFFD.
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace kino::platform
