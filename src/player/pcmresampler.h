#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kino::player {

// Converts interleaved stereo 16-bit frames from one rate to another by linear
// interpolation, fed in pieces: what lies between two pieces carries over, so a stream
// resampled block by block gives the same samples as in one piece. Each output frame
// needs the source frame after it, so one source frame waits for the next piece (or
// for Flush) unless the rates are equal.
class CPcmResampler {
public:
    CPcmResampler() = default;
    CPcmResampler(uint32_t sourceRate, uint32_t targetRate);

    // Takes effect at the next frame pushed. A rate of 0 counts as 1.
    void SetRates(uint32_t sourceRate, uint32_t targetRate);

    // Appends to out the target frames that the source frames in (left, right, ...; an
    // odd last value is ignored) complete, until out holds maxFrames frames.
    void Push(std::span<const int16_t> in, std::vector<int16_t>& out, size_t maxFrames);

    // The frame still held back, repeated for the time it lasts; then starts afresh.
    void Flush(std::vector<int16_t>& out, size_t maxFrames);

private:
    uint64_t m_source = 1;
    uint64_t m_target = 1;
    // Where the next output frame lies past m_prev, in 1/m_target of a source frame.
    uint64_t m_phase = 0;
    bool m_havePrev = false;
    int16_t m_prev[2] = {0, 0};
};

}  // namespace kino::player
