#pragma once

#include <string>

namespace kino::editing {

// A row of the SWF browser's file list: "Name", "Size" and "Directory".
struct CSwfFileRow {
    std::string name;
    std::string size;    // "1 KB", "12 KB", "1.50 MB"
    std::string folder;  // ends in "/"

    friend bool operator==(const CSwfFileRow&, const CSwfFileRow&) = default;
};

}  // namespace kino::editing
