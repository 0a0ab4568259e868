#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "player/videoav.h"
#include "player/videocodec.h"

namespace kino::player {

// Feeds an audio encoder from the player's sound (interleaved 16-bit stereo at
// 44,100 Hz): resampled and converted to the encoder's rate and sample format, then cut
// into frames of the encoder's size, each stamped with its first sample's position.
class CVideoAudio {
public:
    CVideoAudio() = default;
    ~CVideoAudio();
    CVideoAudio(const CVideoAudio&) = delete;
    CVideoAudio& operator=(const CVideoAudio&) = delete;

    // codec is open (time base 1/its sample rate); it must outlive this object.
    bool Create(CVideoCodec& codec, std::string& error);

    bool Add(const int16_t* interleavedStereo, size_t frames, std::string& error);

    // Sends what the resampler and the queue still hold, the last frame shorter, then
    // drains the encoder.
    bool Finish(std::string& error);

private:
    bool Convert(const uint8_t* const* input, int frames, std::string& error);
    bool SendFrames(bool all, std::string& error);

    CVideoCodec* m_codec = nullptr;
    SwrContextPtr m_resampler;
    AvAudioFifoPtr m_queue;
    AvFramePtr m_frame;
    uint8_t** m_converted = nullptr;  // planes of one converted chunk
    int m_convertedCapacity = 0;      // in sample frames
    int m_frameSize = 0;
    int64_t m_nextPts = 0;
};

}  // namespace kino::player
