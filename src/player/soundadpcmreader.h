#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kino::player {

// Reads SWF ADPCM sound data a piece at a time. The data is a 2-bit code size (2 to 5
// bits per sample) and then packets read without byte alignment: per channel a 16-bit
// first sample and a 6-bit step index, then up to 4095 codes per channel, interleaved.
// The data ends where a whole frame no longer fits. Does not copy the data: it must
// outlive the reader.
class CSoundAdpcmReader {
public:
    CSoundAdpcmReader(std::span<const uint8_t> data, bool stereo);

    // Appends up to maxFrames further frames to out as stereo 16-bit samples (mono on
    // both channels); returns how many, 0 at the end of the data.
    size_t Read(std::vector<int16_t>& out, size_t maxFrames);

private:
    struct Channel {
        int32_t sample = 0;
        int32_t index = 0;
        void Step(uint32_t code, unsigned bits);
    };

    bool Has(size_t bits) const { return bits <= m_data.size() * 8 - m_bit; }
    uint32_t Bits(unsigned count);

    std::span<const uint8_t> m_data;
    size_t m_bit = 0;  // next bit to read, from the most significant bit of each byte
    size_t m_channels;
    unsigned m_codeBits = 0;    // 0 when the data is too short to hold the code size
    size_t m_packetFrame = 0;  // frames of the current packet read so far
    Channel m_state[2];
};

}  // namespace kino::player
