#pragma once

#include <cstdint>

namespace kino::player {

// SoundFormat codes of DefineSound and SoundStreamHead.
inline constexpr uint8_t kSoundRawNative = 0;  // uncompressed, the writer's byte order
inline constexpr uint8_t kSoundAdpcm = 1;
inline constexpr uint8_t kSoundMp3 = 2;
inline constexpr uint8_t kSoundRawLittle = 3;  // uncompressed, little-endian
inline constexpr uint8_t kSoundNellymoser16k = 4;
inline constexpr uint8_t kSoundNellymoser8k = 5;
inline constexpr uint8_t kSoundNellymoser = 6;

// How a sound's data is coded, as a DefineSound or a SoundStreamHead says it.
struct SoundFormat {
    uint8_t format = kSoundMp3;  // one of the codes above; others are unknown
    uint8_t rate = 3;            // 0 5.5 kHz, 1 11 kHz, 2 22 kHz, 3 44 kHz
    bool is16Bit = true;         // uncompressed samples: 16-bit signed, else 8-bit unsigned
    bool stereo = false;
    uint32_t sampleCount = 0;  // samples per channel at the sound's own rate
    // MP3 sound definitions: SeekSamples, the samples of the first frames that are not
    // played (at the MP3's own rate; none when not above 0).
    int16_t seekSamples = 0;
};

// The rate of a rate code in half-hertz (5.5 kHz is 5512.5 Hz): 11025, 22050, 44100 or
// 88200. Only the two low bits of the code count.
constexpr uint32_t SoundRateHalfHz(uint8_t rateCode) { return 11025u << (rateCode & 3u); }

}  // namespace kino::player
