#pragma once

#include <cstdint>

#include "engine/flashmanager.h"
#include "engine/movie.h"
#include "model/vfbdata.h"
#include "model/vfbobject.h"

namespace kino::compiler {

// Condition of every link button: the pointer is released over the button.
inline constexpr int16_t kReleaseOverButton = 8;

// The button of an object's link (m_linkType not 0): the object's character shown in the
// up, over and down states over a transparent hit rectangle of the object's size, and
// one release condition opening the URL or going to and playing the scene label. Ids are
// taken from the manager, button first, then the hit shape; both go into the movie.
// Returns the button's id, the character the object's instances then place.
int32_t BuildLinkButton(const model::CVFBObject& object, engine::CFlashManager& manager,
                        engine::CMovie& movie);

// The movie link: a button over the whole canvas opening m_movieUrl, placed below every
// other character from the first frame on. Nothing when m_movieUrl is empty. Shape id
// first, then the button; the instance goes into the manager's instance library.
void AddMovieLink(const model::CVFBData& project, engine::CFlashManager& manager,
                  engine::CMovie& movie);

}  // namespace kino::compiler
