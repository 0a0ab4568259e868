#pragma once

#include <cstdint>
#include <string>

namespace kino::editing {

// One entry of a folder as the file system lists it: its name and its length in bytes.
struct CFolderEntry {
    std::string name;
    std::uintmax_t size = 0;
};

}  // namespace kino::editing
