/*
 * Converts uncompressed little-endian 16-bit or unsigned 8-bit samples into interleaved stereo
 * 16-bit frames, copying mono to both sides.
 */
#include "player/soundrawpcm.h"

namespace kino::player {

namespace {

int16_t Sample(const uint8_t* p, bool is16Bit) {
    if (is16Bit) return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
    // 8-bit samples are centred on 128 and scaled by 256: 0 gives -32768, and 255 gives 32512.
    return static_cast<int16_t>((p[0] - 128) * 256);
}

}  // namespace

void DecodeRawPcm(std::span<const uint8_t> data, bool is16Bit, bool stereo,
                  std::vector<int16_t>& out, size_t maxFrames) {
    const size_t width = is16Bit ? 2 : 1;
    const size_t frameBytes = stereo ? 2 * width : width;
    // Integer division drops a trailing part of a frame.
    size_t frames = data.size() / frameBytes;
    if (frames > maxFrames) frames = maxFrames;
    out.reserve(out.size() + 2 * frames);
    const uint8_t* p = data.data();
    for (size_t i = 0; i < frames; ++i, p += frameBytes) {
        const int16_t left = Sample(p, is16Bit);
        out.push_back(left);
        out.push_back(stereo ? Sample(p + width, is16Bit) : left);
    }
}

}  // namespace kino::player
