/*
 * Chooses the PlaceObject or PlaceObject2 writer by m_version and passes on only the fields whose
 * presence flags are set.
 */
#include "swf/placeobject.h"

#include "swf/swfplacewriters.h"

namespace kino::swf {

std::unique_ptr<CSwfTag> CPlaceObject::MakeWriter() const {
    if (m_version == 1) {
        // Version 1 has no flags of its own, so m_hasCharacter, m_move, ratio, clip depth and name
        // are ignored, and the character id is always written.
        return std::make_unique<CSwfPlaceObject>(m_characterId, m_depth,
                                                 m_hasMatrix ? m_matrix.MakeWriter() : nullptr,
                                                 m_hasCxform ? m_cxform.MakeWriter() : nullptr);
    }
    // Any version other than 1 takes this path, 0 and 3 included.
    auto tag = std::make_unique<CSwfPlaceObject2>(m_depth, m_move != 0);
    if (m_hasCharacter) tag->SetCharacter(m_characterId);
    if (m_hasMatrix) tag->SetMatrix(m_matrix.Record());
    if (m_hasCxform) tag->SetCxform(m_cxform.RecordAlpha());
    if (m_hasRatio) tag->SetRatio(m_ratio);
    if (m_hasClipDepth) tag->SetClipDepth(m_clipDepth);
    if (m_hasName) tag->SetName(m_name);
    return tag;
}

}  // namespace kino::swf
