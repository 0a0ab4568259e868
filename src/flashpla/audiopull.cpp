/*
 * Mixes at most kChunkFrames frames at a time into chunk_, allocated once, and copies each chunk
 * into the output's possibly unaligned bytes.
 */
#include "flashpla/audiopull.h"

#include <algorithm>
#include <cstring>

namespace kino::flashpla {

CAudioPull::CAudioPull(MixFunction mix) : mix_(std::move(mix)), chunk_(kChunkFrames * kChannels) {}

size_t CAudioPull::Pull(std::span<char> out) {
    // Partial frames are dropped: 10 bytes give 2 frames, and 8 bytes are written.
    const size_t frames = out.size() / kBytesPerFrame;
    size_t done = 0;
    while (done < frames) {
        const size_t count = std::min(kChunkFrames, frames - done);
        mix_(chunk_.data(), count);
        std::memcpy(out.data() + done * kBytesPerFrame, chunk_.data(), count * kBytesPerFrame);
        done += count;
    }
    return frames * kBytesPerFrame;
}

}  // namespace kino::flashpla
