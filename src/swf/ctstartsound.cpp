#include "swf/ctstartsound.h"

namespace kino::swf {

std::unique_ptr<CControlTag> CCTStartSound::Clone() const {
    return std::make_unique<CCTStartSound>(*this);
}

}  // namespace kino::swf
