#pragma once

#include <memory>
#include <string>

#include "compiler/compilecancel.h"
#include "engine/movie.h"
#include "model/vfbdata.h"

namespace kino::compiler {

// Last-scene value that selects the whole movie (first scene 0, trailing empty scenes
// left out); any other value compiles the scenes first..last alone ("Preview Scene").
inline constexpr int kWholeMovie = -1;

// Fills project.m_pMovie, which must be set, with the definitions, frames, placements
// and control tags of the scenes firstScene..lastScene (or the whole movie). Leaves the
// instance and tween libraries empty again. Advances the character-id counter for the
// ids it takes; the compile run gives them back. With a cancel token that is set, throws
// CCompileCancelled part way.
void CompileMovie(model::CVFBData& project, int firstScene, int lastScene,
                  const CCompileCancel* cancel = nullptr);

// The compile run up to the finished in-memory movie: a fresh movie compiled from the
// project, with the canvas size and background colour copied in. The project's next
// character id is the same afterwards as before. Null when the cancel token was set
// during the run: the project is then exactly as it was before.
std::unique_ptr<engine::CMovie> BuildMovie(model::CVFBData& project, int firstScene,
                                           int lastScene, const CCompileCancel* cancel = nullptr);

// The compile run: BuildMovie, then the SWF file at path. The editor treats every run as
// a success; the result says whether the file was written, for callers that report it.
// A cancelled run writes no file.
bool WriteMovie(model::CVFBData& project, const std::string& path, int firstScene,
                int lastScene, const CCompileCancel* cancel = nullptr);

}  // namespace kino::compiler
