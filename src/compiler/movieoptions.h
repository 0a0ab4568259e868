#pragma once

#include "engine/flashmanager.h"
#include "engine/movie.h"
#include "model/vfbdata.h"

namespace kino::compiler {

// Depths of the movie-wide characters: the background lies under every scene object,
// the control panel over all of them, the preloader over everything while it shows.
inline constexpr int32_t kBackgroundDepth = 1;
inline constexpr int32_t kControlPanelDepth = 65535;
inline constexpr int32_t kPreloaderDepth = 10000;

// The instances of the background picture or graphic (whichever m_bgKind chooses) and
// of the control panel, shown from the first frame of the content to the end.
void AddBackgroundInstances(const model::CVFBData& project, engine::CFlashManager& manager);

// The preloader's sprite in the two frames before the content, taken away when the
// content starts. Only for a whole movie with a preloader and more than three frames.
void AddPreloaderPlacement(const model::CVFBData& project, engine::CMovie& movie);

// The actions of the movie's last frame: the redirector's address (whole movie only),
// then stop, or with a preloader a loop back to the first scene.
void AddEndOfMovieActions(const model::CVFBData& project, engine::CMovie& movie,
                          bool wholeMovie);

}  // namespace kino::compiler
