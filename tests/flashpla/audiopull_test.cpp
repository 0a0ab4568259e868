// The audio pull: whole stereo frames from the mixer, in chunks, at any buffer address,
// and the device the audio output reads them through.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "flashpla/audiopull.h"
#include "flashpla/mixerdevice.h"

namespace kino::flashpla {
namespace {

// A mix that counts its samples: sample n of the sound is n (modulo 2^15).
struct CountingMix {
    std::vector<size_t> calls;
    int16_t next = 0;
    void operator()(int16_t* out, size_t frames) {
        calls.push_back(frames);
        for (size_t i = 0; i < frames * 2; ++i) out[i] = next++;
    }
};

TEST(AudioPull, FillsWholeFramesInOrderThroughChunks) {
    CountingMix mix;
    CAudioPull pull([&mix](int16_t* out, size_t frames) { mix(out, frames); });
    const size_t frames = CAudioPull::kChunkFrames * 2 + 3;
    // One byte more than the frames, and one byte into the buffer: an odd address.
    std::vector<char> buffer(frames * CAudioPull::kBytesPerFrame + 2, 'x');
    const size_t written = pull.Pull(std::span(buffer.data() + 1, buffer.size() - 1));
    EXPECT_EQ(written, frames * CAudioPull::kBytesPerFrame);
    EXPECT_EQ(mix.calls, (std::vector<size_t>{CAudioPull::kChunkFrames, CAudioPull::kChunkFrames, 3}));
    for (size_t i = 0; i < frames * 2; ++i) {
        int16_t sample = 0;
        std::memcpy(&sample, buffer.data() + 1 + i * sizeof sample, sizeof sample);
        ASSERT_EQ(sample, static_cast<int16_t>(i)) << "sample " << i;
    }
    EXPECT_EQ(buffer.back(), 'x');  // the byte past the last whole frame is left alone
}

TEST(AudioPull, LessThanAFrameGivesNothingAndMixesNothing) {
    CountingMix mix;
    CAudioPull pull([&mix](int16_t* out, size_t frames) { mix(out, frames); });
    char buffer[3] = {};
    EXPECT_EQ(pull.Pull(std::span(buffer, 3)), 0u);
    EXPECT_EQ(pull.Pull({}), 0u);
    EXPECT_TRUE(mix.calls.empty());
}

// The device the audio output reads: never at its end, whole frames only, and not writable.
TEST(MixerDevice, GivesWholeFramesOfTheMixForAnyRead) {
    CountingMix mix;
    CMixerDevice device([&mix](int16_t* out, size_t frames) { mix(out, frames); }, nullptr);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    EXPECT_GT(device.bytesAvailable(), 0);
    char buffer[10] = {};
    EXPECT_EQ(device.read(buffer, sizeof buffer), 8);
    EXPECT_EQ(device.read(buffer, sizeof buffer), 8);
    EXPECT_EQ(mix.calls, (std::vector<size_t>{2, 2}));
    int16_t sample = 0;
    std::memcpy(&sample, buffer + 6, sizeof sample);
    EXPECT_EQ(sample, 7);  // the eighth sample: the second read went on from the first
    EXPECT_FALSE(device.atEnd());
    EXPECT_EQ(device.write("abcd", 4), -1);
}

}  // namespace
}  // namespace kino::flashpla
