#pragma once

#include <cstdint>

#include "compiler/compilecancel.h"
#include "engine/foinstance.h"
#include "engine/movie.h"
#include "model/vfbdata.h"

namespace kino::compiler {

// A SWF movie counts its frames in 16 bits, so no compile makes more: a scene longer than
// that, or scenes or instances beyond it, could only come from a damaged project and
// would exhaust memory for nothing.
inline constexpr int32_t kMaxMovieFrames = 65535;

// Width and height of a character in twips; its placements scale and rotate about the
// middle of this box.
struct CharacterSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const CharacterSize&, const CharacterSize&) = default;
};

// The size of a character as the placements see it. Every place that knows the id
// overrides the ones before, in the order texts, sprites, scene objects (the first object
// holding the id; when one does, the background graphic is not asked), background
// graphic, shapes, buttons. 0 by 0 when nothing knows it.
CharacterSize LookUpCharacterSize(int32_t charId, const engine::CMovie& movie,
                                  const model::CVFBData& project);

// Turns the compile's instances into frames of the movie: each instance's first
// placement, its per-frame moves along the tween to its end instance, and its removal.
// With a preloader in a whole-movie compile everything starts two frames later, behind
// the preloader's frames. The movie reaches the last frame an instance names and never
// grows past kMaxMovieFrames: what an instance would show beyond is left out. A set
// cancel token stops it between instances (CCompileCancelled).
void ExpandInstances(const engine::CFOInstanceLibrary& instances, engine::CMovie& movie,
                     const model::CVFBData& project, bool wholeMovie, bool hasPreloader,
                     const CCompileCancel* cancel = nullptr);

}  // namespace kino::compiler
