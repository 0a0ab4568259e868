/*
 * Tests the sound readers. ReadWaveInfo parses a RIFF WAVE byte buffer into its format, fact count
 * and data chunk position. WaveLengthMs and SoundLengthMs turn that into milliseconds, and
 * Mp3LengthMs measures MP3 data. The helpers build files byte by byte in little-endian order. This
 * lets a test give chunk sizes, padding and declared lengths that disagree with the bytes actually
 * present.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/soundfile.h"
#include "soundfixtures.h"
#include "../swf/mp3frames.h"

namespace kino::platform {
namespace {

using Bytes = std::vector<uint8_t>;
using kino::test::Frames;
using kino::test::Sine16;

void Put32(Bytes& out, uint32_t v) {
    // Least significant byte first, as RIFF stores its numbers.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// One chunk: id, declared size, body (padded to even as written, unless told not to).
void Chunk(Bytes& out, const char* id, const Bytes& body, uint32_t declared, bool pad = true) {
    out.insert(out.end(), id, id + 4);
    // declared is written as given, so it can differ from body.size(), and the pad byte is never
    // counted in it.
    Put32(out, declared);
    out.insert(out.end(), body.begin(), body.end());
    if (pad && (body.size() & 1)) out.push_back(0);
}
void Chunk(Bytes& out, const char* id, const Bytes& body) {
    Chunk(out, id, body, static_cast<uint32_t>(body.size()));
}

// Returns the 16-byte format chunk body in field order: tag, channels, rate, average bytes per
// second, block alignment, bits.
Bytes FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t avgBytes,
                 uint16_t blockAlign, uint16_t bits) {
    Bytes f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, avgBytes);
    Put16(f, blockAlign);
    Put16(f, bits);
    return f;
}

// A RIFF WAVE file around the given chunk bytes (RIFF size as the chunks say).
Bytes Riff(const Bytes& chunks) {
    Bytes out{'R', 'I', 'F', 'F'};
    // The RIFF size counts "WAVE" and the chunks but not the 8-byte RIFF id and size.
    Put32(out, static_cast<uint32_t>(chunks.size() + 4));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

TEST(WaveFile, AWrittenPcmFileReadsBackWithItsFormatDataAndLength) {
    const Bytes samples = Sine16(22050, 1, 6615);  // 300 ms
    const Bytes file = MakePcmWave(1, 22050, 16, samples);
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header come before the
    // samples.
    ASSERT_EQ(file.size(), 44 + samples.size());

    const auto info = ReadWaveInfo(file);
    ASSERT_TRUE(info.has_value());
    ASSERT_TRUE(info->format.has_value());
    EXPECT_EQ(info->format->formatTag, 1);
    EXPECT_EQ(info->format->channels, 1);
    EXPECT_EQ(info->format->samplesPerSec, 22050u);
    // 22050 Hz times 2 bytes per mono 16-bit frame gives 44100.
    EXPECT_EQ(info->format->avgBytesPerSec, 44100u);
    EXPECT_EQ(info->format->blockAlign, 2);
    EXPECT_EQ(info->format->bitsPerSample, 16);
    EXPECT_TRUE(info->hasData);
    EXPECT_EQ(info->dataOffset, 44u);
    EXPECT_EQ(info->dataSize, samples.size());
    EXPECT_EQ(WaveLengthMs(*info), 300);
    EXPECT_EQ(SoundLengthMs(file), 300);
}

TEST(WaveFile, PcmLengthCountsWholeSampleFrames) {
    // Length is whole frames over the rate, rounded down. 22050*4+3 bytes at 4 bytes a frame are
    // 22050 frames, so 1000 ms; 44 frames at 44100 Hz are 0.998 ms, so 0.
    const struct {
        uint16_t channels;
        uint32_t rate;
        uint16_t bits;
        size_t dataBytes;
        int32_t ms;
    } cases[] = {
        {2, 44100, 16, 44100 * 4, 1000},
        {1, 8000, 8, 4000, 500},
        {1, 16000, 16, 16000 * 2 * 3 / 2, 1500},
        {2, 22050, 16, 22050 * 4 + 3, 1000},  // a trailing partial frame does not count
        {1, 44100, 16, 2 * 44, 0},            // 44 frames: under a millisecond
        {1, 44100, 16, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.dataBytes) + " bytes");
        const Bytes file = MakePcmWave(c.channels, c.rate, c.bits, Bytes(c.dataBytes, 0));
        EXPECT_EQ(SoundLengthMs(file), c.ms);
    }
}

TEST(WaveFile, TheRecordersEmptyFileHasAFormatAFactChunkAndNoSamples) {
    // An 18-byte format chunk, a fact chunk and an empty data chunk: 58 bytes.
    Bytes chunks;
    Bytes format = FormatBody(1, 1, 44100, 88200, 2, 16);
    // The extra 16-bit field makes the format body 18 bytes.
    Put16(format, 0);
    Chunk(chunks, "fmt ", format);
    Chunk(chunks, "fact", {0, 0, 0, 0});
    Chunk(chunks, "data", {});
    const Bytes file = Riff(chunks);
    // 12 + (8+18) + (8+4) + 8 = 58, since the data chunk has no body.
    ASSERT_EQ(file.size(), 58u);

    const auto info = ReadWaveInfo(file);
    ASSERT_TRUE(info && info->format);
    EXPECT_EQ(info->format->samplesPerSec, 44100u);
    EXPECT_EQ(info->factSamples, 0u);
    EXPECT_TRUE(info->hasData);
    EXPECT_EQ(info->dataOffset, 58u);
    EXPECT_EQ(info->dataSize, 0u);
    EXPECT_EQ(WaveLengthMs(*info), 0);
}

TEST(WaveFile, ChunksAreWalkedByTheirPaddedSizes) {
    // An odd-sized chunk before the format is followed by one pad byte.
    Bytes chunks;
    Chunk(chunks, "LIST", {'I', 'N', 'F'});
    Chunk(chunks, "fmt ", FormatBody(1, 1, 11025, 22050, 2, 16));
    Chunk(chunks, "junk", Bytes(7, 0xEE));
    Chunk(chunks, "data", Bytes(11025 * 2, 0));
    const Bytes file = Riff(chunks);
    const auto info = ReadWaveInfo(file);
    ASSERT_TRUE(info && info->format);
    EXPECT_EQ(info->format->samplesPerSec, 11025u);
    // The data offset adds up as: 12 for the RIFF header, 8+3+1 for LIST with its pad, 8+16 for
    // the format chunk, 8+7+1 for junk with its pad, and 8 for the data header.
    EXPECT_EQ(info->dataOffset, 12u + 12 + 24 + 16 + 8);
    // 22050 bytes in 2-byte frames at 11025 Hz give 1000 ms.
    EXPECT_EQ(WaveLengthMs(*info), 1000);
}

TEST(WaveFile, CompressedDataTakesTheFactCountOrTheByteRate) {
    Bytes withFact;
    Chunk(withFact, "fmt ", FormatBody(2, 1, 22050, 11155, 512, 4));
    Chunk(withFact, "fact", {0x22, 0x56, 0, 0});  // 22050 samples
    Chunk(withFact, "data", Bytes(100, 0));
    // With a fact chunk, length is its sample count over the rate: 22050 at 22050 Hz is 1000 ms,
    // whatever the data size.
    EXPECT_EQ(SoundLengthMs(Riff(withFact)), 1000);

    Bytes withoutFact;
    Chunk(withoutFact, "fmt ", FormatBody(0x55, 1, 22050, 4000, 1, 0));
    Chunk(withoutFact, "data", Bytes(2000, 0));
    // Without one, length is data bytes over the average byte rate: 2000 / 4000 per second = 500
    // ms.
    EXPECT_EQ(SoundLengthMs(Riff(withoutFact)), 500);
}

TEST(WaveFile, AFileWithoutAReadableFormatHasNoFormatAndNoLength) {
    Bytes onlyData;
    Chunk(onlyData, "data", Bytes(1000, 1));
    Bytes shortFormat;
    Chunk(shortFormat, "fmt ", Bytes(12, 1));
    Chunk(shortFormat, "data", Bytes(1000, 1));
    Bytes cutFormat;
    const Bytes format = FormatBody(1, 1, 22050, 44100, 2, 16);
    // The chunk declares 16 bytes, but only 10 follow before the file ends, so it cannot be read
    // whole.
    Chunk(cutFormat, "fmt ", Bytes(format.begin(), format.begin() + 10), 16, false);
    Bytes nothing;

    // Each buffer still counts as a wave file, only one without a format.
    for (const Bytes* chunks : {&onlyData, &shortFormat, &cutFormat, &nothing}) {
        const auto info = ReadWaveInfo(Riff(*chunks));
        ASSERT_TRUE(info.has_value());
        EXPECT_FALSE(info->format.has_value());
        EXPECT_EQ(WaveLengthMs(*info), 0);
    }
    // Only the first format chunk counts, even when it is unreadable.
    Chunk(shortFormat, "fmt ", format);
    EXPECT_FALSE(ReadWaveInfo(Riff(shortFormat))->format.has_value());
}

TEST(WaveFile, DamagedAndAbsurdSizesEndTheWalkWithoutReadingPastTheFile) {
    // Declared data longer than the file: only what is present counts.
    Bytes truncated;
    Chunk(truncated, "fmt ", FormatBody(1, 1, 1000, 2000, 2, 16));
    Chunk(truncated, "data", Bytes(1000, 0), 0xFFFFFFF0u);
    auto info = ReadWaveInfo(Riff(truncated));
    ASSERT_TRUE(info && info->format);
    // Only the 1000 bytes present count: 500 two-byte frames at 1000 Hz give 500 ms.
    EXPECT_EQ(info->dataSize, 1000u);
    EXPECT_EQ(WaveLengthMs(*info), 500);

    // A chunk claiming 4 GB before the format: the format is never reached.
    Bytes huge;
    Chunk(huge, "junk", Bytes(16, 0), 0xFFFFFFFFu);
    Chunk(huge, "fmt ", FormatBody(1, 1, 1000, 2000, 2, 16));
    info = ReadWaveInfo(Riff(huge));
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->format.has_value());
    // The walk stops at the oversized chunk, so neither later chunk is seen.
    EXPECT_FALSE(info->hasData);

    // A chunk header cut short after the format.
    Bytes cut;
    Chunk(cut, "fmt ", FormatBody(1, 1, 1000, 2000, 2, 16));
    cut.insert(cut.end(), {'d', 'a', 't'});
    info = ReadWaveInfo(Riff(cut));
    ASSERT_TRUE(info && info->format);
    // Three bytes cannot hold a chunk header, so no data chunk is reported.
    EXPECT_FALSE(info->hasData);

    // Zero rates and alignments give no length rather than a division by zero.
    for (const Bytes& format : {FormatBody(1, 1, 0, 0, 2, 16), FormatBody(1, 0, 8000, 0, 0, 16),
                                FormatBody(7, 1, 0, 0, 0, 8)}) {
        Bytes chunks;
        Chunk(chunks, "fmt ", format);
        Chunk(chunks, "fact", {1, 0, 0, 0});
        Chunk(chunks, "data", Bytes(64, 0));
        EXPECT_EQ(SoundLengthMs(Riff(chunks)), 0);
    }

    // A length beyond 24 days saturates.
    Bytes endless;
    Chunk(endless, "fmt ", FormatBody(2, 1, 1, 1, 1, 4));
    Chunk(endless, "fact", {0xFF, 0xFF, 0xFF, 0xFF});
    Chunk(endless, "data", {0, 0});
    // At 1 Hz, the fact count gives more milliseconds than int32 holds, so the result is clamped.
    EXPECT_EQ(SoundLengthMs(Riff(endless)), INT32_MAX);
}

TEST(WaveFile, OnlyRiffWaveFilesAreWaveFiles) {
    const Bytes cases[] = {
        {},
        {'R', 'I', 'F', 'F'},
        {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'},
        {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'},
        {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '},
        {0xFF, 0xFB, 0x90, 0x00, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    // These give no value: an empty buffer, a header cut before the form type, a wrong RIFF id, an
    // AVI form, and bytes starting with an MP3 frame header.
    for (const Bytes& bytes : cases) EXPECT_FALSE(ReadWaveInfo(bytes).has_value());
    const Bytes bare{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // The bare 12-byte header is a wave file with no chunks.
    ASSERT_TRUE(ReadWaveInfo(bare).has_value());
    EXPECT_FALSE(ReadWaveInfo(bare)->format.has_value());
}

TEST(Mp3File, LengthAddsUpTheFramesOfEveryVersionAndLayer) {
    const struct {
        const char* what;
        std::initializer_list<uint8_t> header;
        size_t frameLength;
        int frames;
        int32_t ms;
    } cases[] = {
        {"MPEG-1 III 128k 44.1k", {0xFF, 0xFB, 0x90, 0x00}, 417, 100, 2612},
        {"MPEG-1 III padded", {0xFF, 0xFB, 0x92, 0x00}, 418, 10, 261},
        {"MPEG-1 III 48k", {0xFF, 0xFB, 0x94, 0x00}, 384, 125, 3000},
        {"MPEG-1 III 32k", {0xFF, 0xFA, 0x98, 0x00}, 576, 25, 900},
        {"MPEG-2 III 22.05k mono", {0xFF, 0xF3, 0x40, 0xC0}, 104, 50, 1306},
        {"MPEG-2 III 16k", {0xFF, 0xF3, 0x48, 0xC0}, 144, 100, 3600},
        {"MPEG-2.5 III 8k", {0xFF, 0xE3, 0x48, 0xC0}, 288, 10, 720},
        {"MPEG-1 II 44.1k 128k", {0xFF, 0xFD, 0x80, 0x00}, 417, 10, 261},
        {"MPEG-1 I 44.1k 32k", {0xFF, 0xFF, 0x10, 0x00}, 32, 100, 870},
        {"MPEG-2 I 22.05k 32k", {0xFF, 0xF7, 0x10, 0x00}, 68, 10, 174},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Mp3LengthMs(Frames(c.header, c.frameLength, c.frames)), c.ms);
    }
}

TEST(Mp3File, TagsJunkAndCutFramesAreNotCounted) {
    const Bytes frames = Frames({0xFF, 0xFB, 0x90, 0x00}, 417, 10);  // 261 ms

    // An ID3v2 tag whose body holds something that looks like a frame of another rate.
    Bytes tagged{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
    const Bytes fake = Frames({0xFF, 0xF3, 0x40, 0xC0}, 20, 1);
    tagged.insert(tagged.end(), fake.begin(), fake.end());
    tagged.insert(tagged.end(), frames.begin(), frames.end());
    // The tag body is skipped, so the fake frame inside it adds nothing: 10 × 1152 / 44100 s,
    // rounded down, is 261 ms.
    EXPECT_EQ(Mp3LengthMs(tagged), 261);

    // Junk before the first frame, a false sync of another rate between frames, and a
    // last frame cut short.
    Bytes noisy{0x00, 0xFF, 0x00, 0xFF, 0xE0, 0x12};
    noisy.insert(noisy.end(), frames.begin(), frames.end());
    noisy.insert(noisy.end(), {0xFF, 0xF3, 0x40, 0xC0, 0x00});
    noisy.insert(noisy.end(), frames.begin(), frames.begin() + 417 + 200);
    // 287 ms is eleven whole frames: the ten, plus the first of the copied ones. The 200-byte rest
    // of the next copy is cut short, and neither it nor the false sync counts.
    EXPECT_EQ(Mp3LengthMs(noisy), 287);

    // A tag that claims more than the file holds leaves no frame.
    Bytes overlong{'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
    overlong.insert(overlong.end(), frames.begin(), frames.end());
    EXPECT_EQ(Mp3LengthMs(overlong), 0);
}

TEST(Mp3File, DataWithoutValidFramesHasNoLength) {
    const Bytes cases[] = {
        {},
        {0xFF, 0xFB, 0x90},
        Bytes(5000, 0xFF),                                // bad bitrate everywhere
        Frames({0xFF, 0xFB, 0x00, 0x00}, 100, 10),        // free format
        Frames({0xFF, 0xEB, 0x90, 0x00}, 400, 10),        // reserved version
        Frames({0xFF, 0xF9, 0x90, 0x00}, 400, 10),        // reserved layer
        Frames({0xFF, 0xFB, 0x9C, 0x00}, 400, 10),        // reserved rate
        Bytes(417, 0) ,
    };
    // None of these holds a whole valid frame. Below, a single 300-byte frame with a header whose
    // frames are 417 bytes long is cut short and counts nothing.
    for (const Bytes& bytes : cases) EXPECT_EQ(Mp3LengthMs(bytes), 0);
    // A single frame longer than the data.
    EXPECT_EQ(Mp3LengthMs(Frames({0xFF, 0xFB, 0x90, 0x00}, 300, 1)), 0);
}

}  // namespace
}  // namespace kino::platform
