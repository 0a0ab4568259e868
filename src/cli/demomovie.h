#pragma once

#include <memory>
#include <string>

#include "engine/movie.h"

namespace kino::cli {

// Stage and timeline of the demonstration movie.
constexpr int kDemoWidth = 550;  // pixels
constexpr int kDemoHeight = 400;
constexpr int kDemoFrameRate = 12;
constexpr int kDemoFrames = 36;  // three seconds

// Builds the demonstration movie of `kinorama demo`: a shape, a generated lossless
// bitmap, a sprite with its own timeline and a button with a GetURL action, moved,
// scaled, rotated and faded frame by frame for three seconds, then stopped.
std::unique_ptr<engine::CMovie> BuildDemoMovie();

}  // namespace kino::cli
