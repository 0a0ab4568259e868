#pragma once

#include <cstdint>
#include <memory>

#include "swf/controltag.h"
#include "swf/swfcodes.h"

namespace kino::swf {

// SoundStreamHead (18) or SoundStreamHead2 (45), m_code telling which: the format of
// the sound that the SoundStreamBlock tags of the same timeline carry, one block a
// frame, and the format the player is advised to play it in. Only a file read for
// playing has it.
class CCTSoundStreamHead : public CControlTag {
public:
    explicit CCTSoundStreamHead(int16_t code = kTagSoundStreamHead) : CControlTag(code) {}
    CCTSoundStreamHead(const CCTSoundStreamHead&) = default;
    CCTSoundStreamHead& operator=(const CCTSoundStreamHead&) = default;

    std::unique_ptr<CSwfTag> CreateWriter() const override;
    std::unique_ptr<CControlTag> Clone() const override;

    // Rates: 0 5.5 kHz, 1 11 kHz, 2 22 kHz, 3 44 kHz.
    uint8_t m_playbackRate = 0;
    uint8_t m_playback16Bit = 0;
    uint8_t m_playbackStereo = 0;
    uint8_t m_format = 0;  // SoundFormat of the blocks: 2 MP3, 0 and 3 PCM, 1 ADPCM, ...
    uint8_t m_rate = 0;
    uint8_t m_is16Bit = 0;
    uint8_t m_stereo = 0;
    uint16_t m_sampleCount = 0;  // samples a block holds on average
    // MP3 streams: the samples the first frames hold before the sound begins.
    uint8_t m_hasLatencySeek = 0;
    int16_t m_latencySeek = 0;
};

}  // namespace kino::swf
