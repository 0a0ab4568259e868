/*
 * Reads sound file headers to find playing time, and writes minimal PCM WAVE files. SoundLengthMs
 * tries ReadWaveInfo first, which walks the RIFF chunk list into a CWaveInfo that WaveLengthMs
 * turns into milliseconds. Bytes that are not RIFF WAVE go to Mp3LengthMs, which skips an ID3v2
 * tag and sums the samples of consecutive MPEG frames decoded by DecodeFrameHeader. Both paths end
 * in Milliseconds, which clamps to INT32_MAX. MakePcmWave stands apart, serialising little-endian
 * fields with PutU16 and PutU32.
 */
#include "platform/soundfile.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace kino::platform {

namespace {

// Little-endian: the bytes 0x34 0x12 give 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool Is(const uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

int32_t Milliseconds(uint64_t units, uint64_t unitsPerSecond) {
    // A rate of zero, from a format chunk that states none, yields 0 rather than dividing by it.
    if (unitsPerSecond == 0) return 0;
    // units never exceeds the file's byte count times 1152: the product cannot overflow.
    const uint64_t ms = units * 1000 / unitsPerSecond;
    return static_cast<int32_t>(std::min<uint64_t>(ms, INT32_MAX));
}

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Low half first, which keeps the whole 32-bit value little-endian.
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// One MPEG audio frame header, decoded strictly: anything reserved or free-format
// is no frame.
struct CFrameHeader {
    int version = 0;  // 1, 2, or 25 for MPEG-2.5
    int rate = 0;     // hertz
    int samples = 0;  // per frame
    size_t length = 0;  // bytes, header included
};

std::optional<CFrameHeader> DecodeFrameHeader(const uint8_t* h) {
    // Sync is the first 11 bits set: 0xFF, then the top three bits of the second byte.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (h[1] >> 3) & 3;  // 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1
    const int layerBits = (h[1] >> 1) & 3;    // 1 III, 2 II, 3 I, 0 reserved
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    const int padding = (h[2] >> 1) & 1;
    // Bitrate index 0 is free format and 15 is invalid, so neither can size a frame.
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 ||
        rateIndex == 3)
        return std::nullopt;

    static constexpr int kRates[3] = {44100, 48000, 32000};
    // kbit/s by [MPEG-1 ? 0 : 1][layer I, II, III][index - 1].
    static constexpr int kBitrates[2][3][14] = {
        {{32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};

    const bool mpeg1 = versionBits == 3;
    const int layer = 4 - layerBits;  // 1, 2 or 3
    CFrameHeader frame;
    frame.version = mpeg1 ? 1 : versionBits == 2 ? 2 : 25;
    // MPEG-2 halves and MPEG-2.5 quarters the MPEG-1 rates: rate index 0 gives 44100, 22050 or
    // 11025 Hz.
    frame.rate = kRates[rateIndex] / (mpeg1 ? 1 : versionBits == 2 ? 2 : 4);
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex - 1] * 1000;
    if (layer == 1) {
        frame.samples = 384;
        frame.length = static_cast<size_t>((12 * bitrate / frame.rate + padding) * 4);
    } else {
        const bool half = layer == 3 && !mpeg1;
        frame.samples = half ? 576 : 1152;
        // Layer III outside MPEG-1 carries 576 samples, so its length uses 72; MPEG-1 layer III at
        // 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, plus one when padded.
        frame.length = static_cast<size_t>((half ? 72 : 144) * bitrate / frame.rate + padding);
    }
    return frame;
}

// Bytes taken by an ID3v2 tag at the start of bytes, 0 when there is none.
size_t Id3v2Size(std::span<const uint8_t> bytes) {
    if (bytes.size() < 10) return 0;
    const uint8_t* h = bytes.data();
    if (h[0] != 'I' || h[1] != 'D' || h[2] != '3') return 0;
    // Each size byte holds 7 bits; a set top bit means the size is not sync-safe, and the tag is
    // treated as absent.
    if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return 0;  // not a sync-safe size
    const size_t body = static_cast<size_t>(h[6]) << 21 | static_cast<size_t>(h[7]) << 14 |
                        static_cast<size_t>(h[8]) << 7 | h[9];
    const size_t footer = (h[5] & 0x10) != 0 ? 10 : 0;
    // The 10-byte header and the footer, flagged by bit 4 of the flags byte, are not part of the
    // stated size.
    return 10 + body + footer;
}

}  // namespace

std::optional<CWaveInfo> ReadWaveInfo(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE"))
        return std::nullopt;
    CWaveInfo info;
    bool formatSeen = false;
    const size_t size = bytes.size();
    size_t pos = 12;
    // size - pos cannot underflow, because pos only moves to a next offset that is at most size.
    while (size - pos >= 8) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint64_t declared = U32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = size - body;
        // A declared size past the end is cut to the bytes present, so a truncated data chunk
        // still yields the sound that is there.
        const size_t present = static_cast<size_t>(std::min<uint64_t>(declared, available));
        if (Is(chunk, "fmt ") && !formatSeen) {
            formatSeen = true;
            if (present >= 16) {
                const uint8_t* f = bytes.data() + body;
                info.format = CWaveFormat{U16(f), U16(f + 2), U32(f + 4), U32(f + 8), U16(f + 12),
                                          U16(f + 14)};
            }
        } else if (Is(chunk, "data") && !info.hasData) {
            info.hasData = true;
            info.dataOffset = body;
            info.dataSize = present;
        } else if (Is(chunk, "fact") && !info.factSamples && present >= 4) {
            info.factSamples = U32(bytes.data() + body);
        }
        // Chunks are padded to an even size; one that runs past the end is the last.
        const uint64_t next = uint64_t{body} + declared + (declared & 1);
        if (next > size) break;
        pos = static_cast<size_t>(next);
    }
    return info;
}

int32_t WaveLengthMs(const CWaveInfo& info) {
    if (!info.format) return 0;
    const CWaveFormat& f = *info.format;
    // Tags 1, 3 and 0xFFFE count as uncompressed, timed as whole sample frames over the rate:
    // 16-bit stereo at 44100 Hz has blockAlign 4, so 176400 data bytes are 44100 frames, or 1000
    // ms.
    const bool linear = f.formatTag == 1 || f.formatTag == 3 || f.formatTag == 0xFFFE;
    if (linear && f.blockAlign != 0) return Milliseconds(info.dataSize / f.blockAlign, f.samplesPerSec);
    if (!linear && info.factSamples) return Milliseconds(*info.factSamples, f.samplesPerSec);
    // Last resort for compressed data without a fact chunk, or for linear data whose blockAlign is
    // 0; an avgBytesPerSec of 0 gives 0.
    return Milliseconds(info.dataSize, f.avgBytesPerSec);
}

int32_t Mp3LengthMs(std::span<const uint8_t> bytes) {
    size_t pos = Id3v2Size(bytes);
    std::optional<CFrameHeader> first;
    uint64_t samples = 0;
    // An ID3v2 size larger than the data leaves pos past the end; pos < size stops the loop before
    // size - pos could wrap.
    while (pos < bytes.size() && bytes.size() - pos >= 4) {
        const std::optional<CFrameHeader> frame = DecodeFrameHeader(bytes.data() + pos);
        // A header of another version or rate is a false sync inside the audio data.
        if (!frame || (first && (frame->version != first->version || frame->rate != first->rate))) {
            // Resynchronises one byte at a time until a valid, matching header turns up.
            ++pos;
            continue;
        }
        // A frame cut off by the end of the data ends the count, so only whole frames add time.
        if (frame->length > bytes.size() - pos) break;
        // The first whole frame fixes the version and rate that later frames must match, and the
        // rate that converts samples to time.
        if (!first) first = frame;
        samples += static_cast<uint64_t>(frame->samples);
        pos += frame->length;
    }
    return first ? Milliseconds(samples, static_cast<uint64_t>(first->rate)) : 0;
}

int32_t SoundLengthMs(std::span<const uint8_t> bytes) {
    if (const std::optional<CWaveInfo> wave = ReadWaveInfo(bytes)) return WaveLengthMs(*wave);
    return Mp3LengthMs(bytes);
}

std::vector<uint8_t> MakePcmWave(uint16_t channels, uint32_t samplesPerSec,
                                 uint16_t bitsPerSample, std::span<const uint8_t> samples) {
    // Bytes per sample round up: 2 channels of 12-bit samples take 2 * 2 = 4 bytes per frame.
    const uint32_t blockAlign = channels * ((bitsPerSample + 7u) / 8u);
    const auto dataSize = static_cast<uint32_t>(samples.size());
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size() + 1);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // RIFF size is 4 for "WAVE", 24 for the format chunk and 8 for the data header, which makes
    // 36, plus the samples and a pad byte for odd data.
    PutU32(out, 36 + dataSize + (dataSize & 1));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, samplesPerSec);
    PutU32(out, samplesPerSec * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, bitsPerSample);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataSize);
    out.insert(out.end(), samples.begin(), samples.end());
    // The pad byte keeps chunks at even sizes, as the reader's walk expects, and is not counted in
    // the data chunk's own size.
    if (dataSize & 1) out.push_back(0);
    return out;
}

}  // namespace kino::platform
