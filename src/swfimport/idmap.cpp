#include "swfimport/idmap.h"

#include "swf/swfcodes.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

uint16_t CIdMap::Define(uint16_t fileId) {
    if (next_ == swf::kNoCharacter) throw CSwfReadError("more characters than ids left");
    map_[fileId] = next_;
    return next_++;
}

uint16_t CIdMap::MapBitmap(uint16_t fileId) const {
    return fileId == swf::kNoCharacter ? fileId : Map(fileId);
}

}  // namespace kino::swfimport
