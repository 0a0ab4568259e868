#pragma once

#include <memory>

#include "model/vfbdata.h"

namespace kino::cli {

// The demonstration project of `kinorama demo`: two scenes with a picture, a text, a
// sound and the graphics of the demonstration movie, moving along their tracks with
// special effects and a link. Its media are made here; the control panel, the preloader
// and a graphic of the program's data folder join it when that folder is there.
std::unique_ptr<model::CVFBData> BuildDemoProject();

}  // namespace kino::cli
