/*
 * Hands the three colour bytes to the SetBackgroundColor writer, and clones the tag with the same
 * colour.
 */
#include "swf/ctsetbgcolor.h"

#include "swf/swfcontrolwriters.h"

namespace kino::swf {

std::unique_ptr<CSwfTag> CCTSetBgColor::CreateWriter() const {
    return std::make_unique<CSwfSetBackgroundColor>(m_red, m_green, m_blue);
}

std::unique_ptr<CControlTag> CCTSetBgColor::Clone() const {
    return std::make_unique<CCTSetBgColor>(*this);
}

}  // namespace kino::swf
