#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "swf/colortransform.h"
#include "swf/compactstring.h"
#include "swf/matrix.h"
#include "swf/swftag.h"

namespace kino::swf {

// Puts a character on the display list at a depth, or moves or alters what is
// there. Written as PlaceObject when m_version is 1, as PlaceObject2 otherwise.
class CPlaceObject {
public:
    // Version 1 writes character, depth, matrix (an identity when m_hasMatrix is
    // clear, since that tag cannot omit it) and the colour transform without alpha
    // when m_hasCxform is set. Version 2 writes the fields whose flags are set; its
    // colour transform always carries the alpha terms.
    std::unique_ptr<CSwfTag> MakeWriter() const;

    // In the order of the PlaceObject2 flag bits; 0 or 1. Every field is kept narrow:
    // a compiled movie holds one placement per object and frame.
    uint8_t m_hasClipDepth = 0;
    uint8_t m_hasName = 0;
    uint8_t m_hasRatio = 0;
    uint8_t m_hasCxform = 0;
    uint8_t m_hasMatrix = 0;
    uint8_t m_hasCharacter = 0;
    uint8_t m_move = 0;

    int16_t m_depth = 0;
    int16_t m_characterId = 0;
    int16_t m_ratio = 0;  // morph position
    int16_t m_clipDepth = 0;
    int16_t m_version = 2;
    CCompactString m_name;  // instance name
    CMatrix m_matrix;
    CColorTransform m_cxform;
};

}  // namespace kino::swf
