#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kino::flashpla {

// Fills the audio output's buffer from the movie's mixer: whole frames of interleaved
// stereo 16-bit samples, mixed into an aligned buffer of its own first, so the output
// may ask for any number of bytes at any address.
class CAudioPull {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr size_t kBytesPerFrame = kChannels * sizeof(int16_t);
    // Frames mixed at once; a larger request is filled in several.
    static constexpr size_t kChunkFrames = 1024;

    // Writes frames frames (2 * frames samples) into out.
    using MixFunction = std::function<void(int16_t* out, size_t frames)>;

    explicit CAudioPull(MixFunction mix);

    // Writes as many whole frames as out holds; gives the number of bytes written.
    size_t Pull(std::span<char> out);

private:
    MixFunction mix_;
    std::vector<int16_t> chunk_;
};

}  // namespace kino::flashpla
