/*
 * Turns a frame label into its FrameLabel tag writer, passing the label text, and copies the tag
 * for Clone.
 */
#include "swf/ctframelabel.h"

#include "swf/swfcontrolwriters.h"

namespace kino::swf {

std::unique_ptr<CSwfTag> CCTFrameLabel::CreateWriter() const {
    return std::make_unique<CSwfFrameLabel>(m_label);
}

std::unique_ptr<CControlTag> CCTFrameLabel::Clone() const {
    return std::make_unique<CCTFrameLabel>(*this);
}

}  // namespace kino::swf
