#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/movie.h"

namespace kino::swfimport::test {

// A movie built with the model classes, as the compiler builds them, holding one kind of
// definition in all the forms the writer has. Its ids run up from firstId in the order
// the writer emits the definitions, so that a reader started at firstId gives every
// definition its id back.
struct SampleMovie {
    std::string name;
    uint16_t firstId;
    std::function<std::unique_ptr<engine::CMovie>()> make;
};

inline void PrintTo(const SampleMovie& sample, std::ostream* out) { *out << sample.name; }

// Shapes, morph shapes, bitmaps, fonts, texts, buttons, sprites, actions, placements,
// a movie without frames, and fields at the widest their bit counts allow.
const std::vector<SampleMovie>& SampleMovies();

// A movie the way a compile leaves it: a picture and a text that move over many frames,
// scene labels, a link button, a sound started on the first frame and a final stop.
std::unique_ptr<engine::CMovie> CompiledLikeMovie();

}  // namespace kino::swfimport::test
