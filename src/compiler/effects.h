#pragma once

#include <cstdint>

#include "engine/flashmanager.h"
#include "engine/foinstance.h"
#include "engine/movie.h"
#include "model/vfbobject.h"

namespace kino::compiler {

// The looping sprites of the special effects. Each holds copies of the character it wraps
// (the object, its link button or the previous effect sprite), has bounds (0, w, 0, h) in
// twips, goes into the movie's sprites and takes its id after its frames are built.
// Each returns the new sprite's id.
int32_t BuildStarBurstSprite(int32_t inner, int32_t w, int32_t h, engine::CFlashManager& manager,
                             engine::CMovie& movie);
// Draws its jitter from the process's shared pseudo-random sequence.
int32_t BuildBlurSprite(int32_t inner, int32_t w, int32_t h, engine::CFlashManager& manager,
                        engine::CMovie& movie);
int32_t BuildPulseSprite(int32_t inner, int32_t w, int32_t h, engine::CFlashManager& manager,
                         engine::CMovie& movie);
int32_t BuildDropShadowSprite(int32_t inner, int32_t w, int32_t h,
                              engine::CFlashManager& manager, engine::CMovie& movie);

// Wraps character in the object's switched-on effect sprites, in the order star burst,
// blur, pulse, drop shadow, each around the previous; returns the outermost character
// (character itself when none is on). Sizes come from the object's m_width and m_height.
int32_t WrapInEffectSprites(const model::CVFBObject& object, int32_t character,
                            engine::CFlashManager& manager, engine::CMovie& movie);

// The trail: four fainter copies of a begin/end instance pair, each i = 1..4 frames
// later and i depths lower, appended begin copy first, the begin copy tweening to its
// own end copy.
void AddTrailCopies(engine::CFOInstanceLibrary& instances, int32_t beginIndex,
                    int32_t endIndex);

}  // namespace kino::compiler
