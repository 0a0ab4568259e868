#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kino::swfimport {

// The character ids of one file read: every definition takes the next new id, and
// every reference to a character is translated from the file's id to the new one.
class CIdMap {
public:
    explicit CIdMap(uint16_t firstId) : next_(firstId) {}

    // A new id for the character the file calls fileId; later references to fileId get
    // it (a later definition with the same file id takes the mapping over). Throws when
    // the ids run out: 0xFFFF means "no character" and is never handed out. When they
    // run out while definitions of DefinePlayOnly hold some, the last of those gives its
    // id back instead (see TakeReclaimed), so that a file read for playing is refused
    // exactly when it would be for the import.
    uint16_t Define(uint16_t fileId);
    // A new id, as Define, for a definition that only a file read for playing keeps
    // (sounds, edit texts); nothing when no id is left, and such a definition is left
    // out rather than the file refused.
    std::optional<uint16_t> DefinePlayOnly(uint16_t fileId);
    // The ids Define took back from play-only definitions since the last call; the
    // definitions that held them are to be left out.
    std::vector<uint16_t> TakeReclaimed();
    // The new id of a file id; 0 when the file defined no such character.
    uint16_t Map(uint16_t fileId) const { return fileId < map_.size() ? map_[fileId] : 0; }
    // As Map, except that 0xFFFF, a bitmap fill without a bitmap, stays 0xFFFF.
    uint16_t MapBitmap(uint16_t fileId) const;

    uint16_t NextId() const { return next_; }

private:
    void Set(uint16_t fileId, uint16_t id);

    uint16_t next_;
    // Indexed by file id, up to the largest defined: most files number their characters
    // from 1, and a read of a small file then costs no table of every id.
    std::vector<uint16_t> map_;
    std::vector<uint16_t> playOnly_;  // ids of play-only definitions, in the order given
    std::vector<uint16_t> reclaimed_;
};

}  // namespace kino::swfimport
