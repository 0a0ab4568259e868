/*
 * Reads the bodies of PlaceObject, PlaceObject2, RemoveObject and RemoveObject2 into model
 * records. Placed character ids pass through the id map, and matrices and colour transforms come
 * from the shared record readers.
 */
#include "swfimport/placereader.h"

#include "swfimport/recordreader.h"

namespace kino::swfimport {

namespace {

constexpr uint8_t kPlaceMove = 0x01;
constexpr uint8_t kPlaceHasCharacter = 0x02;
constexpr uint8_t kPlaceHasMatrix = 0x04;
constexpr uint8_t kPlaceHasCxform = 0x08;
constexpr uint8_t kPlaceHasRatio = 0x10;
constexpr uint8_t kPlaceHasName = 0x20;
constexpr uint8_t kPlaceHasClipDepth = 0x40;

// Turns a flag bit into the 0 or 1 that the model stores.
uint8_t Flag(uint8_t flags, uint8_t bit) { return (flags & bit) != 0 ? 1 : 0; }

}  // namespace

std::unique_ptr<swf::CPlaceObject> ReadPlaceObject(CSwfInput& in, const CIdMap& ids) {
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_version = 1;
    place->m_hasCharacter = 1;
    place->m_characterId = static_cast<int16_t>(ids.Map(in.ReadU16()));
    place->m_depth = in.ReadS16();
    place->m_hasMatrix = 1;
    place->m_matrix = ReadMatrix(in);
    // The colour transform is optional and has no flag, so it is known only by bytes left in the
    // tag. This relies on the input ending at the tag's end.
    if (in.Remaining() > 0) {
        place->m_hasCxform = 1;
        place->m_cxform = ReadCxform(in, false);
    }
    return place;
}

std::unique_ptr<swf::CPlaceObject> ReadPlaceObject2(CSwfInput& in, const CIdMap& ids) {
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_version = 2;
    // The 0x80 bit is not tested, so any clip actions stay unread and the caller's seek to the tag
    // end passes over them.
    const uint8_t flags = in.ReadU8();
    place->m_move = Flag(flags, kPlaceMove);
    place->m_hasCharacter = Flag(flags, kPlaceHasCharacter);
    place->m_hasMatrix = Flag(flags, kPlaceHasMatrix);
    place->m_hasCxform = Flag(flags, kPlaceHasCxform);
    place->m_hasRatio = Flag(flags, kPlaceHasRatio);
    place->m_hasName = Flag(flags, kPlaceHasName);
    place->m_hasClipDepth = Flag(flags, kPlaceHasClipDepth);
    // Depth comes before the flagged fields. The fields must be read in this order, because each
    // one starts where the last ended.
    place->m_depth = in.ReadS16();
    if (place->m_hasCharacter) place->m_characterId = static_cast<int16_t>(ids.Map(in.ReadU16()));
    if (place->m_hasMatrix) place->m_matrix = ReadMatrix(in);
    if (place->m_hasCxform) place->m_cxform = ReadCxform(in, true);
    if (place->m_hasRatio) place->m_ratio = in.ReadS16();
    if (place->m_hasName) place->m_name = in.ReadString();
    if (place->m_hasClipDepth) place->m_clipDepth = in.ReadS16();
    return place;
}

std::unique_ptr<swf::CRemoveObject> ReadRemoveObject(CSwfInput& in) {
    // The file has the character id first, but the constructor takes depth first. The id is not
    // mapped through the id map.
    const auto characterId = in.ReadS16();
    const auto depth = in.ReadS16();
    return std::make_unique<swf::CRemoveObject>(depth, 1, characterId);
}

std::unique_ptr<swf::CRemoveObject> ReadRemoveObject2(CSwfInput& in) {
    // Only the depth is in the file, so the character id is 0.
    return std::make_unique<swf::CRemoveObject>(in.ReadS16(), 2, int16_t{0});
}

}  // namespace kino::swfimport
