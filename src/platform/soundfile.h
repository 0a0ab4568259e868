#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kino::platform {

// The part of a WAVE format chunk that every format shares.
struct CWaveFormat {
    uint16_t formatTag = 0;  // 1 PCM, 3 IEEE float, 0xFFFE extensible; others compressed
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;  // bytes of one sample frame (all channels)
    uint16_t bitsPerSample = 0;
};

// What the chunks of a RIFF WAVE file say. Only the first chunk of each kind counts.
struct CWaveInfo {
    // None when there is no format chunk or it is too short to hold the common fields.
    std::optional<CWaveFormat> format;
    bool hasData = false;
    size_t dataOffset = 0;  // where the sample bytes begin
    size_t dataSize = 0;    // sample bytes present: the declared size cut to the file's end
    std::optional<uint32_t> factSamples;  // sample count of a fact chunk
};

// The chunks of a WAVE file. Empty when bytes do not start as a RIFF WAVE file; a
// truncated or damaged chunk list ends the walk with what was read up to there.
std::optional<CWaveInfo> ReadWaveInfo(std::span<const uint8_t> bytes);

// Playing time in milliseconds: whole sample frames over the rate for PCM and float
// data, the fact chunk's sample count for other formats, else the data bytes over the
// average byte rate. 0 without a usable format; at most INT32_MAX.
int32_t WaveLengthMs(const CWaveInfo& info);

// Playing time in milliseconds of MPEG audio (layers I to III, versions 1, 2 and 2.5):
// the frames that lie whole in the data, after a leading ID3v2 tag, with the version
// and rate of the first frame found. 0 when there is no frame; at most INT32_MAX.
int32_t Mp3LengthMs(std::span<const uint8_t> bytes);

// Playing time of a sound file's bytes: a RIFF WAVE file by its chunks, anything else
// by its MPEG audio frames.
int32_t SoundLengthMs(std::span<const uint8_t> bytes);

// A PCM WAVE file: RIFF header, a 16-byte format chunk and the data chunk holding
// samples (interleaved, little-endian). samples must hold less than 4 GB.
std::vector<uint8_t> MakePcmWave(uint16_t channels, uint32_t samplesPerSec,
                                 uint16_t bitsPerSample, std::span<const uint8_t> samples);

}  // namespace kino::platform
