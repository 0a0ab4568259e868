#pragma once

// PlaceObject2 records for test movies: a new character at a depth, or a move of what is
// at a depth.

#include <cstdint>
#include <memory>

#include "swf/placeobject.h"
#include "swf/frame.h"

namespace kino::swf::test {

inline CPlaceObject& Place(CFrame& frame, int16_t id, int16_t depth, CMatrix matrix = {}) {
    auto place = std::make_unique<CPlaceObject>();
    place->m_hasCharacter = 1;
    place->m_characterId = id;
    place->m_depth = depth;
    place->m_hasMatrix = 1;
    place->m_matrix = matrix;
    frame.m_places.push_back(std::move(place));
    return *frame.m_places.back();
}

inline CPlaceObject& Move(CFrame& frame, int16_t depth, CMatrix matrix) {
    auto place = std::make_unique<CPlaceObject>();
    place->m_move = 1;
    place->m_depth = depth;
    place->m_hasMatrix = 1;
    place->m_matrix = matrix;
    frame.m_places.push_back(std::move(place));
    return *frame.m_places.back();
}

}  // namespace kino::swf::test
