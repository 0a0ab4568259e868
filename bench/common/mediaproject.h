#pragma once

#include <cstdint>
#include <memory>

#include "model/vfbdata.h"

namespace kino::bench {

// The media benchmark's project: 40 photo-like 1024 x 768 pictures exported at sizes from
// 160 x 120 to 1280 x 960 (odd ones among them), and four sounds of 30 seconds (22.05 and
// 44.1 kHz, mono and stereo), spread over ten scenes of three seconds on an 800 x 600 stage.
// The same project every run.
inline constexpr int32_t kPictures = 40;
inline constexpr int32_t kSourceWidth = 1024;
inline constexpr int32_t kSourceHeight = 768;
inline constexpr int kScenes = 10;
inline constexpr uint32_t kSoundSeconds = 30;

std::unique_ptr<model::CVFBData> BuildMediaProject();

}  // namespace kino::bench
