#pragma once

#include <string>

namespace kino::recorder {

// The recorder's failure messages: the file's path and the sound facility's error text.
std::string OpenFailedMessage(const std::string& path, const std::string& error);
std::string SaveFailedMessage(const std::string& path, const std::string& error);

}  // namespace kino::recorder
