#pragma once

#include <string>

#include "engine/movie.h"

namespace kino::e2e {

// What the compiler meant, read from its in-memory movie, as the JSON text that the
// timeline checker of compile.test.mjs compares with the SWF file:
//   header       width, height (pixels), frameRate, frameCount, background [r, g, b]
//   frames       per main-timeline frame: removes, controls, places (see below)
//   definitions  every definition of the movie in dictionary order: kind, id, the ids it
//                uses; a sprite adds its frames, a button its records and conditions
// A frame is {removes: [{depth, character?}], controls: [{code, label? | actions? |
// sound?}], places: [{move, depth, character?, matrix?, cxform?, ...}]}, each list in the
// order the writer emits it. Actions are arrays: ["stop"], ["play"], ["gotoFrame", n],
// ["getUrl", url, target], ["gotoLabel", label], or ["code", n] for any other.
std::string MovieTimelineJson(const engine::CMovie& movie);

}  // namespace kino::e2e
