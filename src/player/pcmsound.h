#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kino::player {

// The rate of every decoded sound and of the mixer's output, in hertz. In and out
// points and envelope positions of SOUNDINFO count samples at this rate.
inline constexpr uint32_t kMixRate = 44100;

// A decoded sound, ready to mix: interleaved stereo 16-bit samples at kMixRate. Never
// changes once made, so voices on the audio thread share it without locking.
class CPcmSound {
public:
    // samples: left, right, left, right... An odd last value is dropped.
    explicit CPcmSound(std::vector<int16_t> samples);

    size_t Frames() const { return m_samples.size() / 2; }
    bool Empty() const { return m_samples.empty(); }
    // 2 * Frames() values.
    std::span<const int16_t> Samples() const { return m_samples; }

private:
    std::vector<int16_t> m_samples;
};

}  // namespace kino::player
