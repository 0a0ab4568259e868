/*
 * Picks the RemoveObject or RemoveObject2 writer by m_version.
 */
#include "swf/removeobject.h"

#include "swf/swfplacewriters.h"

namespace kino::swf {

std::unique_ptr<CSwfTag> CRemoveObject::MakeWriter() const {
    if (m_version == 1) return std::make_unique<CSwfRemoveObject>(m_characterId, m_depth);
    // Any version other than 1 drops the character id, since RemoveObject2 names only the depth.
    return std::make_unique<CSwfRemoveObject2>(m_depth);
}

}  // namespace kino::swf
