#pragma once

#include <cstdint>

#include "engine/flashmanager.h"
#include "engine/movie.h"
#include "model/vfbobject.h"

namespace kino::compiler {

// Turns one scene object into its instances for the frames startFrame..endFrame of the
// movie at depth: a begin instance in the begin state tweening, along the object's
// transition styles, to an end instance in the end state on the scene's last frame (four
// frames earlier with a trail, whose copies then follow). The character placed is the
// object's asset, wrapped in its link button and effect sprites where it has them.
// Measures the object and refreshes its rectangles first; m_pOwner must be set.
bool GenerateObject(model::CVFBObject& object, engine::CFlashManager& manager,
                    int32_t startFrame, int32_t endFrame, int32_t depth, engine::CMovie& movie);

}  // namespace kino::compiler
