/*
 * The base control tag writes an empty tag and clones itself through its protected copy
 * constructor.
 */
#include "swf/controltag.h"

namespace kino::swf {

std::unique_ptr<CSwfTag> CControlTag::CreateWriter() const {
    return std::make_unique<CSwfEmptyTag>();
}

std::unique_ptr<CControlTag> CControlTag::Clone() const {
    return std::unique_ptr<CControlTag>(new CControlTag(*this));
}

}  // namespace kino::swf
