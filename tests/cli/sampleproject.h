#pragma once

#include <memory>

#include "model/vfbdata.h"

namespace kino::cli::test {

// A project that uses every stored member of the model with values other than the
// defaults: three scenes with objects of all four kinds, animated tracks, effects and
// links; font styles; movie options; entries in all five libraries; and an imported
// movie with shapes, a bitmap, a sprite, a button and frames.
std::unique_ptr<model::CVFBData> BuildSampleProject();

}  // namespace kino::cli::test
