#pragma once

#include <memory>

#include "swf/placeobject.h"
#include "swf/removeobject.h"
#include "swfimport/idmap.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// PlaceObject: version 1; character, depth, matrix, and a colour transform without
// alpha when the tag goes on after the matrix.
std::unique_ptr<swf::CPlaceObject> ReadPlaceObject(CSwfInput& in, const CIdMap& ids);
// PlaceObject2: version 2; the fields its flags announce, in the order the writer puts
// them: character, matrix, colour transform, ratio, name, clip depth. Clip actions are
// not read.
std::unique_ptr<swf::CPlaceObject> ReadPlaceObject2(CSwfInput& in, const CIdMap& ids);

// RemoveObject: version 1, with the character id as the file has it.
std::unique_ptr<swf::CRemoveObject> ReadRemoveObject(CSwfInput& in);
// RemoveObject2: version 2, depth only.
std::unique_ptr<swf::CRemoveObject> ReadRemoveObject2(CSwfInput& in);

}  // namespace kino::swfimport
