#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kino::swfimport {

// The character ids of one file read: every definition takes the next new id, and
// every reference to a character is translated from the file's id to the new one.
class CIdMap {
public:
    explicit CIdMap(uint16_t firstId) : next_(firstId), map_(kIdCount, 0) {}

    // A new id for the character the file calls fileId; later references to fileId get
    // it (a later definition with the same file id takes the mapping over). Throws when
    // the ids run out: 0xFFFF means "no character" and is never handed out.
    uint16_t Define(uint16_t fileId);
    // The new id of a file id; 0 when the file defined no such character.
    uint16_t Map(uint16_t fileId) const { return map_[fileId]; }
    // As Map, except that 0xFFFF, a bitmap fill without a bitmap, stays 0xFFFF.
    uint16_t MapBitmap(uint16_t fileId) const;

    uint16_t NextId() const { return next_; }

private:
    static constexpr size_t kIdCount = 0x10000;

    uint16_t next_;
    std::vector<uint16_t> map_;  // indexed by file id
};

}  // namespace kino::swfimport
