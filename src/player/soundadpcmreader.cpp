/*
 * Decodes SWF ADPCM bit by bit into stereo frames: the constructor reads the code size, and Read
 * walks packets, loading each header's first sample and step index into the per-channel state and
 * passing each later code to Channel::Step. Every read is checked with Has before Bits, so a tail
 * too short for a whole frame is left unread.
 */
#include "player/soundadpcmreader.h"

#include <algorithm>
#include <array>

namespace kino::player {

namespace {

constexpr std::array<int32_t, 89> kStepSizes = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// How the step index moves for the magnitude bits of a code, for 2 to 5 bits per code.
constexpr int kIndexMoves2[] = {-1, 2};
constexpr int kIndexMoves3[] = {-1, -1, 2, 4};
constexpr int kIndexMoves4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kIndexMoves5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
constexpr const int* kIndexMoves[] = {kIndexMoves2, kIndexMoves3, kIndexMoves4, kIndexMoves5};

constexpr size_t kPacketFrames = 4096;  // the first sample and 4095 codes
constexpr size_t kHeaderBits = 16 + 6;  // per channel

}  // namespace

// Worked example with 4-bit codes at index 0 (step 7) and code 5: delta starts at 7 >> 3 = 0, bit
// 4 adds 7, bit 2 is clear, bit 1 adds 7 >> 2 = 1, so the sample rises by 8 and the index moves by
// kIndexMoves4[5] = 4.
void CSoundAdpcmReader::Channel::Step(uint32_t code, unsigned bits) {
    const uint32_t sign = 1u << (bits - 1);
    int32_t step = kStepSizes[static_cast<size_t>(index)];
    int32_t delta = step >> (bits - 1);
    for (uint32_t mask = sign >> 1; mask != 0; mask >>= 1, step >>= 1)
        if (code & mask) delta += step;
    sample = std::clamp(code & sign ? sample - delta : sample + delta, -32768, 32767);
    // The row is picked by code size (2..5 bits map to rows 0..3) and the entry by the magnitude
    // bits; the clamp keeps the index inside the 89 steps.
    index = std::clamp(index + kIndexMoves[bits - 2][code & (sign - 1)], 0, 88);
}

CSoundAdpcmReader::CSoundAdpcmReader(std::span<const uint8_t> data, bool stereo)
    : m_data(data), m_channels(stereo ? 2 : 1) {
    if (Has(2)) m_codeBits = Bits(2) + 2;
}

// Reads the most significant bit first and crosses byte boundaries; it checks no bounds, so
// callers test Has first.
uint32_t CSoundAdpcmReader::Bits(unsigned count) {
    uint32_t value = 0;
    for (unsigned i = 0; i < count; ++i, ++m_bit)
        value = value << 1 | ((m_data[m_bit / 8] >> (7 - m_bit % 8)) & 1u);
    return value;
}

size_t CSoundAdpcmReader::Read(std::vector<int16_t>& out, size_t maxFrames) {
    if (m_codeBits == 0) return 0;
    size_t frames = 0;
    for (; frames < maxFrames; ++frames) {
        // After 4096 frames the next frame is a fresh packet header, which resets both channels'
        // state.
        if (m_packetFrame == kPacketFrames) m_packetFrame = 0;
        if (m_packetFrame == 0) {
            if (!Has(kHeaderBits * m_channels)) break;
            for (size_t c = 0; c < m_channels; ++c) {
                m_state[c].sample = static_cast<int16_t>(static_cast<uint16_t>(Bits(16)));
                m_state[c].index = static_cast<int32_t>(Bits(6));
            }
        } else {
            if (!Has(m_codeBits * m_channels)) break;
            for (size_t c = 0; c < m_channels; ++c) m_state[c].Step(Bits(m_codeBits), m_codeBits);
        }
        ++m_packetFrame;
        out.push_back(static_cast<int16_t>(m_state[0].sample));
        // For mono m_channels - 1 is 0, so the one channel goes out on both sides.
        out.push_back(static_cast<int16_t>(m_state[m_channels - 1].sample));
    }
    return frames;
}

}  // namespace kino::player
