/*
 * Makes the line style writer with Width(), so a full width beats the byte width.
 */
#include "swf/linestyle.h"

#include "swf/swfshapewriters.h"

namespace kino::swf {

std::unique_ptr<CSwfLineStyle> CLineStyle::MakeWriter() const {
    return std::make_unique<CSwfLineStyle>(Width(), m_color);
}

}  // namespace kino::swf
