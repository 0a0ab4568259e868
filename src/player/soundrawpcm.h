#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kino::player {

// Uncompressed samples, 8-bit unsigned or 16-bit signed little-endian, mono or stereo,
// appended to out as stereo 16-bit frames (mono on both channels), at most maxFrames of
// them. The bytes of an incomplete last frame are ignored.
void DecodeRawPcm(std::span<const uint8_t> data, bool is16Bit, bool stereo,
                  std::vector<int16_t>& out, size_t maxFrames);

}  // namespace kino::player
