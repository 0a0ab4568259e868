/*
 * Copies a JPEG tables payload from a caller's buffer and makes its tag writer.
 */
#include "swf/jpegtables.h"

#include "swf/swfbitmapwriters.h"

namespace kino::swf {

CJPEGTables::CJPEGTables(const uint8_t* data, size_t length) {
    // A null pointer or a zero length leaves m_data empty without reading the buffer.
    if (data != nullptr && length > 0) m_data.assign(data, data + length);
}

std::unique_ptr<CSwfTag> CJPEGTables::MakeWriter() const {
    return std::make_unique<CSwfJPEGTables>(m_data);
}

}  // namespace kino::swf
