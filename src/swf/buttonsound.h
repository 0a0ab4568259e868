#pragma once

#include <array>
#include <cstdint>

#include "swf/definesound.h"

namespace kino::swf {

// A sound a button starts on one change of state (DefineButtonSound), with its
// SOUNDINFO; sound id 0 starts none.
class CButtonSound {
public:
    int16_t m_soundId = 0;
    CSoundInfo m_soundInfo;
};

// A button's four sounds, in the order of DefineButtonSound: over to up, up to over,
// over to down, down to over.
using ButtonSounds = std::array<CButtonSound, 4>;

}  // namespace kino::swf
