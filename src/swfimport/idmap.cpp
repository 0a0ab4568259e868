/*
 * Implements CIdMap. New ids are handed out in order from the first id, and the table from file
 * ids grows up to the largest file id defined. Play-only ids are kept in a list, so that when ids
 * run out Define can take back the latest one and report it through TakeReclaimed.
 */
#include "swfimport/idmap.h"

#include <utility>

#include "swf/swfcodes.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

uint16_t CIdMap::Define(uint16_t fileId) {
    // next_ reaching kNoCharacter means every id below it is taken.
    if (next_ == swf::kNoCharacter) {
        if (playOnly_.empty()) throw CSwfReadError("more characters than ids left");
        // The latest play-only id goes first: after 100, 101 and 102, the next Define takes 102.
        const uint16_t id = playOnly_.back();
        playOnly_.pop_back();
        reclaimed_.push_back(id);
        Set(fileId, id);
        return id;
    }
    Set(fileId, next_);
    // The post-increment returns the id just mapped.
    return next_++;
}

std::optional<uint16_t> CIdMap::DefinePlayOnly(uint16_t fileId) {
    if (next_ == swf::kNoCharacter) return std::nullopt;
    playOnly_.push_back(next_);
    Set(fileId, next_);
    return next_++;
}

void CIdMap::Set(uint16_t fileId, uint16_t id) {
    // Growth fills with zeros, so undefined file ids below fileId map to 0.
    if (fileId >= map_.size()) map_.resize(size_t{fileId} + 1, 0);
    map_[fileId] = id;
}

// The exchange leaves the list empty, so each id is reported once.
std::vector<uint16_t> CIdMap::TakeReclaimed() { return std::exchange(reclaimed_, {}); }

uint16_t CIdMap::MapBitmap(uint16_t fileId) const {
    return fileId == swf::kNoCharacter ? fileId : Map(fileId);
}

}  // namespace kino::swfimport
