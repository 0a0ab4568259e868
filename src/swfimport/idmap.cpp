#include "swfimport/idmap.h"

#include <utility>

#include "swf/swfcodes.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

uint16_t CIdMap::Define(uint16_t fileId) {
    if (next_ == swf::kNoCharacter) {
        if (playOnly_.empty()) throw CSwfReadError("more characters than ids left");
        const uint16_t id = playOnly_.back();
        playOnly_.pop_back();
        reclaimed_.push_back(id);
        map_[fileId] = id;
        return id;
    }
    map_[fileId] = next_;
    return next_++;
}

std::optional<uint16_t> CIdMap::DefinePlayOnly(uint16_t fileId) {
    if (next_ == swf::kNoCharacter) return std::nullopt;
    playOnly_.push_back(next_);
    map_[fileId] = next_;
    return next_++;
}

std::vector<uint16_t> CIdMap::TakeReclaimed() { return std::exchange(reclaimed_, {}); }

uint16_t CIdMap::MapBitmap(uint16_t fileId) const {
    return fileId == swf::kNoCharacter ? fileId : Map(fileId);
}

}  // namespace kino::swfimport
