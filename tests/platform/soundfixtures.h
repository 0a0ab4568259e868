#pragma once

// Sounds for the tests, made in code: no sound files are kept in the repository.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/soundfile.h"

namespace kino::test {

// frames sample frames of a 440 Hz sine, 16-bit little-endian, the same on every channel.
inline std::vector<uint8_t> Sine16(uint32_t rate, uint16_t channels, uint32_t frames) {
    std::vector<uint8_t> samples;
    samples.reserve(size_t{frames} * channels * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(
            std::lround(12000 * std::sin(2 * std::numbers::pi * 440 * i / rate)));
        for (uint16_t c = 0; c < channels; ++c) {
            samples.push_back(static_cast<uint8_t>(v & 0xFF));
            samples.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        }
    }
    return samples;
}

// A 16-bit PCM WAVE file of ms milliseconds of that sine.
inline std::vector<uint8_t> SineWave(uint32_t rate, uint16_t channels, uint32_t ms) {
    return platform::MakePcmWave(channels, rate, 16, Sine16(rate, channels, rate * ms / 1000));
}

}  // namespace kino::test
