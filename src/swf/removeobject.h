#pragma once

#include <cstdint>
#include <memory>

#include "swf/swftag.h"

namespace kino::swf {

// Takes the character at a depth off the display list. Written as RemoveObject
// (character and depth) when m_version is 1, as RemoveObject2 (depth only) otherwise.
class CRemoveObject {
public:
    CRemoveObject() = default;
    CRemoveObject(int16_t depth, int32_t version, int16_t characterId)
        : m_characterId(characterId), m_depth(depth), m_version(version) {}

    std::unique_ptr<CSwfTag> MakeWriter() const;

    int16_t m_characterId = 0;
    int16_t m_depth = 0;
    int32_t m_version = 1;
};

}  // namespace kino::swf
