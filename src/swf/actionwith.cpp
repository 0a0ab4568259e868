/*
 * Writes With as its code and one word holding the byte size of the block it scopes.
 */
#include "swf/actionwith.h"

#include "swf/swfactionwriters.h"

namespace kino::swf {

std::unique_ptr<CSwfAction> CActionWith::CreateWriter() const {
    return std::make_unique<CSwfActionWord>(m_code, m_size);
}

std::unique_ptr<CAction> CActionWith::Clone() const { return std::make_unique<CActionWith>(*this); }

}  // namespace kino::swf
