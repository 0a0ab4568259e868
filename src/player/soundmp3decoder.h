#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "player/pcmresampler.h"

struct mpg123_handle_struct;

namespace kino::player {

// MP3 frames decoded as their bytes come, through libmpg123's feed interface from
// memory: a sound definition is fed whole, a stream block by block, and a frame split
// between two pieces is decoded when its end arrives. Frames are decoded as they are:
// the encoder's delay and padding stay in (SWF data says itself what to skip), and a
// LAME or Xing info frame gives no samples.
class CSoundMp3Decoder {
public:
    CSoundMp3Decoder();
    ~CSoundMp3Decoder();
    CSoundMp3Decoder(const CSoundMp3Decoder&) = delete;
    CSoundMp3Decoder& operator=(const CSoundMp3Decoder&) = delete;

    // Leaves out the next frames decoded frames (at the MP3's own rate).
    void Skip(size_t frames) { m_skip = frames; }

    // Feeds bytes and appends to out, through resampler (whose source rate follows the
    // frames), the stereo frames at kMixRate that they complete, until out holds
    // maxFrames frames. After a fault of the library, or a decode that stops moving,
    // it gives nothing more.
    void Feed(std::span<const uint8_t> bytes, CPcmResampler& resampler,
              std::vector<int16_t>& out, size_t maxFrames);

private:
    // Reads what the bytes fed so far complete; false once nothing more will come.
    bool Drain(CPcmResampler& resampler, std::vector<int16_t>& out, size_t maxFrames);

    mpg123_handle_struct* m_handle = nullptr;
    size_t m_skip = 0;
    bool m_failed = false;
    std::vector<int16_t> m_pcm;  // one read's samples
};

}  // namespace kino::player
