#pragma once

#include "swf/fontsource.h"

namespace kino::engine {

// The system's fonts (fontconfig and FreeType at 96 pixels per inch) as the glyph
// builder and the text layout ask for them. One instance for the process; it may be
// used from any thread.
swf::CFontSource& PlatformFonts();

}  // namespace kino::engine
