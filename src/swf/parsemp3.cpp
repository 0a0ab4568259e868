#include "swf/parsemp3.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>

namespace kino::swf {

namespace {

// One frame header read the lenient way DefineSound's scan reads it.
struct CFrame {
    bool mpeg1 = false;
    int sampleRate = 0;  // hertz; 0 for index 3 and the reserved version
    int channelMode = 0;  // 3 = mono
    size_t length = 0;   // bytes; 0 when the bitrate or the rate is 0
    uint32_t samples = 0;
};

CFrame DecodeFrame(const uint8_t* p) {
    // The header bytes in file order read as a little-endian value.
    const uint32_t h = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    const uint32_t version = (h >> 11) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5, 1 reserved
    const uint32_t bitrateIndex = (h >> 20) & 15;
    const uint32_t rateIndex = (h >> 18) & 3;
    const uint32_t padding = (h >> 17) & 1;

    // Layer III bitrates in kbit/s; index 0 (free format) and 15 (bad) give 0.
    static constexpr int kMpeg1Kbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                           112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int kMpeg2Kbps[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                           64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr int kRates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

    CFrame frame;
    frame.mpeg1 = version == 3;
    frame.channelMode = static_cast<int>(h >> 30);
    frame.sampleRate = rateIndex < 3 ? kRates[version][rateIndex] : 0;
    const int bitrate = (frame.mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[bitrateIndex] * 1000;
    if (bitrate != 0 && frame.sampleRate != 0) {
        frame.length = static_cast<size_t>((frame.mpeg1 ? 144 : 72) * bitrate / frame.sampleRate) +
                       padding;
    }
    frame.samples = frame.mpeg1 ? 1152 : 576;
    return frame;
}

// The first frame sync at or after from whose 4 header bytes lie inside the data.
std::optional<size_t> FindSync(std::span<const uint8_t> bytes, size_t from) {
    if (bytes.size() < 4) return std::nullopt;
    for (size_t i = from; i <= bytes.size() - 4; ++i) {
        if (bytes[i] == 0xFF && (bytes[i + 1] & 0xE0) == 0xE0) return i;
    }
    return std::nullopt;
}

// SoundRate code by the rate in units of 5 kHz: 5.5, 11, 22 and 44 kHz and their
// neighbours; nothing for 32 and 48 kHz, which a DefineSound cannot say.
std::optional<uint8_t> RateCode(int sampleRate) {
    switch (sampleRate / 5000) {
    case 1: return 0;
    case 2:
    case 3: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return std::nullopt;
    }
}

}  // namespace

CMp3Scan ParseMp3(std::span<const uint8_t> bytes) {
    CMp3Scan scan;
    const std::optional<size_t> first = FindSync(bytes, 0);
    if (!first) {
        scan.trace = "Not an MP3 format file\n";
        return scan;
    }
    const CFrame header = DecodeFrame(bytes.data() + *first);
    scan.sampleRate = header.sampleRate;
    const std::optional<uint8_t> rate = RateCode(header.sampleRate);
    if (!rate) {
        char text[64];
        std::snprintf(text, sizeof text, "Sample rate %d unsupported\n", header.sampleRate);
        scan.trace = text;
        return scan;
    }

    uint64_t total = 0;
    size_t pos = *first;
    while (pos < bytes.size()) {
        const std::optional<size_t> sync = FindSync(bytes, pos);
        if (!sync) break;
        const CFrame frame = DecodeFrame(bytes.data() + *sync);
        if (frame.length == 0) {
            // Free format or a bad index: no length to skip by, so no frame to count.
            pos = *sync + 1;
            continue;
        }
        total += frame.samples;
        pos = *sync + frame.length;
    }

    scan.ok = true;
    scan.format = 2;
    scan.rate = *rate;
    scan.size = 1;
    scan.type = header.channelMode == 3 ? 0 : 1;
    scan.sampleCount = static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
    return scan;
}

}  // namespace kino::swf
