#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "player/pcmresampler.h"
#include "player/pcmsound.h"
#include "player/soundformat.h"

namespace kino::player {

class CSoundMp3Decoder;

// The most a decoded sound holds: 10 minutes at kMixRate. Longer sounds are cut.
inline constexpr size_t kMaxSoundFrames = size_t{10} * 60 * kMixRate;

// Decodes the data of one sound, whole or in pieces, into stereo 16-bit frames at
// kMixRate: uncompressed samples (8 or 16 bits, mono or stereo), ADPCM and MP3, from
// any of the four SWF rates (MP3 at the rate of its frames). Nellymoser and unknown
// formats give nothing. Data is outside input: every read is bounded and the output
// stops at the limit the caller gives.
class CSoundDecoder {
public:
    explicit CSoundDecoder(const SoundFormat& format);
    ~CSoundDecoder();
    CSoundDecoder(const CSoundDecoder&) = delete;
    CSoundDecoder& operator=(const CSoundDecoder&) = delete;

    static bool CanDecode(uint8_t format);
    bool CanDecode() const { return CanDecode(m_format.format); }

    // At most frames further frames at the sound's own rate are decoded (uncompressed
    // and ADPCM data, whose last bytes may be padding).
    void LimitSourceFrames(uint64_t frames) { m_sourceFramesLeft = frames; }
    // Leaves out the next frames decoded MP3 frames, at the MP3's own rate.
    void SkipMp3Frames(size_t frames);

    // Appends what one piece of coded data completes to out, until out holds maxFrames
    // frames. MP3 data here is the bare frames; ADPCM pieces stand alone (each with its
    // code size), as in stream blocks.
    void Decode(std::span<const uint8_t> data, std::vector<int16_t>& out, size_t maxFrames);

    // One SoundStreamBlock: an MP3 block starts with its sample count and seek
    // (2 bytes each) before the frames; other blocks hold the samples directly.
    void DecodeStreamBlock(std::span<const uint8_t> block, std::vector<int16_t>& out,
                           size_t maxFrames);

    // The frame the resampler still holds, at the end of the sound.
    void Finish(std::vector<int16_t>& out, size_t maxFrames);

private:
    void PushSource(std::vector<int16_t>& out, size_t maxFrames);

    SoundFormat m_format;
    CPcmResampler m_resampler;
    std::unique_ptr<CSoundMp3Decoder> m_mp3;
    uint64_t m_sourceFramesLeft = UINT64_MAX;
    std::vector<int16_t> m_source;  // one piece at the sound's own rate
};

// A sound definition's data decoded whole (nullptr for a format that cannot be
// decoded; an empty sound when nothing decodes). MP3 data is the frames alone, without
// the SeekSamples field before them in the tag: format.seekSamples says how many
// samples to leave out at the start. For uncompressed and ADPCM data a non-zero
// format.sampleCount caps the length. At most maxFrames frames.
std::shared_ptr<const CPcmSound> DecodeSound(const SoundFormat& format,
                                             std::span<const uint8_t> data,
                                             size_t maxFrames = kMaxSoundFrames);

}  // namespace kino::player
