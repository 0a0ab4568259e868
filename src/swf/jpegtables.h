#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/swftag.h"

namespace kino::swf {

// The movie-wide JPEG encoding tables that DefineBits bitmaps rely on. m_data is a
// complete JPEGTables payload: start-of-image marker, tables, end-of-image marker.
// A movie holds at most one.
class CJPEGTables {
public:
    CJPEGTables() = default;
    CJPEGTables(const uint8_t* data, size_t length);

    // The JPEGTables tag writer; it streams m_data from this object, which must
    // outlive the writing of the file.
    std::unique_ptr<CSwfTag> MakeWriter() const;

    std::vector<uint8_t> m_data;
};

}  // namespace kino::swf
