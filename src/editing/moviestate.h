#pragma once

#include <cstdint>
#include <vector>

namespace kino::model {
class CVFBData;
}  // namespace kino::model

namespace kino::editing {

// The movie-wide settings of a project in archive form: canvas, background (kind,
// colour, picture, graphic and sound objects with their names and resize settings),
// preloader and control panel, loop flags and the two addresses with their targets.
// The movie pages change these, so a history step keeps them with the scenes.
std::vector<uint8_t> CaptureMovieSettings(const model::CVFBData& project);
void RestoreMovieSettings(const std::vector<uint8_t>& bytes, model::CVFBData& project);

}  // namespace kino::editing
