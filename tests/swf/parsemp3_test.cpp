#include "swf/parsemp3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "swf/definesound.h"
#include "swf/swfcodes.h"
#include "swf/swfmoviewriter.h"
#include "swf/swfsoundwriters.h"
#include "mp3frames.h"
#include "swfbytes.h"

namespace kino::swf {
namespace {

using test::Bytes;
using kino::test::Frames;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(ParseMp3, EveryRateWithItsCodeChannelsAndFrameSize) {
    const struct {
        const char* what;
        std::initializer_list<uint8_t> header;
        size_t frameLength;
        int hertz;
        uint8_t rateCode;
        uint8_t type;
        uint32_t samplesPerFrame;
    } cases[] = {
        {"MPEG-1 44.1 kHz stereo 128k", {0xFF, 0xFB, 0x90, 0x00}, 417, 44100, 3, 1, 1152},
        {"MPEG-1 44.1 kHz padded", {0xFF, 0xFB, 0x92, 0x00}, 418, 44100, 3, 1, 1152},
        {"MPEG-1 44.1 kHz joint stereo 320k", {0xFF, 0xFB, 0xE0, 0x40}, 1044, 44100, 3, 1, 1152},
        {"MPEG-1 44.1 kHz dual channel", {0xFF, 0xFB, 0x90, 0x80}, 417, 44100, 3, 1, 1152},
        {"MPEG-1 44.1 kHz mono", {0xFF, 0xFB, 0x90, 0xC0}, 417, 44100, 3, 0, 1152},
        {"MPEG-2 22.05 kHz mono 32k", {0xFF, 0xF3, 0x40, 0xC0}, 104, 22050, 2, 0, 576},
        {"MPEG-2 24 kHz stereo", {0xFF, 0xF3, 0x44, 0x00}, 96, 24000, 2, 1, 576},
        {"MPEG-2 16 kHz mono", {0xFF, 0xF3, 0x48, 0xC0}, 144, 16000, 1, 0, 576},
        {"MPEG-2.5 11.025 kHz", {0xFF, 0xE3, 0x40, 0xC0}, 208, 11025, 1, 0, 576},
        {"MPEG-2.5 12 kHz", {0xFF, 0xE3, 0x44, 0xC0}, 192, 12000, 1, 0, 576},
        {"MPEG-2.5 8 kHz 8k", {0xFF, 0xE3, 0x18, 0xC0}, 72, 8000, 0, 0, 576},
        // The layer bits are not looked at: a Layer II header is read as Layer III.
        {"MPEG-1 Layer II bits", {0xFF, 0xFD, 0x90, 0x00}, 417, 44100, 3, 1, 1152},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CMp3Scan scan = ParseMp3(Frames(c.header, c.frameLength, 5));
        EXPECT_TRUE(scan.ok);
        EXPECT_EQ(scan.format, 2);
        EXPECT_EQ(scan.rate, c.rateCode);
        EXPECT_EQ(scan.size, 1);
        EXPECT_EQ(scan.type, c.type);
        EXPECT_EQ(scan.sampleRate, c.hertz);
        EXPECT_EQ(scan.sampleCount, 5 * c.samplesPerFrame);
        EXPECT_TRUE(scan.trace.empty());
    }
}

TEST(ParseMp3, RatesWithoutASoundRateCodeFailButKeepTheirHertz) {
    const struct {
        const char* what;
        std::initializer_list<uint8_t> header;
        int hertz;
    } cases[] = {
        {"MPEG-1 48 kHz", {0xFF, 0xFB, 0x94, 0x00}, 48000},
        {"MPEG-1 32 kHz", {0xFF, 0xFB, 0x98, 0x00}, 32000},
        {"rate index 3", {0xFF, 0xFB, 0x9C, 0x00}, 0},
        {"reserved version", {0xFF, 0xEB, 0x90, 0x00}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CMp3Scan scan = ParseMp3(Frames(c.header, 400, 3));
        EXPECT_FALSE(scan.ok);
        EXPECT_EQ(scan.sampleRate, c.hertz);
        EXPECT_EQ(scan.trace, "Sample rate " + std::to_string(c.hertz) + " unsupported\n");
        EXPECT_EQ(scan.format, 0);
        EXPECT_EQ(scan.rate, 0);
        EXPECT_EQ(scan.size, 0);
        EXPECT_EQ(scan.type, 0);
        EXPECT_EQ(scan.sampleCount, 0u);
    }
}

TEST(ParseMp3, DataWithoutAWholeFrameSyncIsNotMp3) {
    const Bytes cases[] = {
        {},
        {0xFF},
        {0xFF, 0xFB, 0x90},        // a sync whose header is cut off
        {0x00, 0xFF, 0xE0, 0x00},  // the same, one byte in
        {0xFF, 0xDF, 0xFF, 0x1F, 0x7F, 0x00, 0x00, 0x00},
        Bytes(1000, 0),
    };
    for (const Bytes& bytes : cases) {
        const CMp3Scan scan = ParseMp3(bytes);
        EXPECT_FALSE(scan.ok);
        EXPECT_EQ(scan.sampleRate, 0);
        EXPECT_EQ(scan.trace, "Not an MP3 format file\n");
    }
}

TEST(ParseMp3, CountingStartsAtTheFirstSyncAndStopsAtTheEnd) {
    const Bytes frame44 = Frames({0xFF, 0xFB, 0x90, 0x00}, 417, 1);

    // Leading bytes that are not audio, with a near-sync (0xFF not followed by three
    // set bits): the first sync gives the header.
    const CMp3Scan junk = ParseMp3(Concat({{'I', 'D', '3', 0xFF, 0x1F, 0x00}, frame44, frame44}));
    EXPECT_TRUE(junk.ok);
    EXPECT_EQ(junk.sampleCount, 2 * 1152u);

    // Gaps between frames are searched through; every sync found counts, also one of
    // another version (it adds its own samples per frame).
    const Bytes frame22 = Frames({0xFF, 0xF3, 0x40, 0xC0}, 104, 1);
    const CMp3Scan mixed = ParseMp3(Concat({frame44, Bytes(50, 0), frame22, Bytes(3, 0x11), frame44}));
    EXPECT_TRUE(mixed.ok);
    EXPECT_EQ(mixed.rate, 3);
    EXPECT_EQ(mixed.sampleCount, 1152u + 576u + 1152u);

    // A last frame cut short still counts; a sync in the last 3 bytes does not.
    const Bytes cut(frame44.begin(), frame44.begin() + 100);
    EXPECT_EQ(ParseMp3(Concat({frame44, cut})).sampleCount, 2 * 1152u);
    EXPECT_EQ(ParseMp3(Concat({frame44, {0xFF, 0xFB, 0x90}})).sampleCount, 1152u);
}

TEST(ParseMp3, AFrameOfNoLengthCountsNothingAndDoesNotStallTheScan) {
    // Free format (bitrate index 0) and the bad index 15 have no frame length.
    const Bytes free = Frames({0xFF, 0xFB, 0x00, 0x00}, 8, 1);
    const Bytes bad = {0xFF, 0xFB, 0xF0, 0x00};
    const Bytes frame = Frames({0xFF, 0xFB, 0x90, 0x00}, 417, 2);
    const CMp3Scan first = ParseMp3(Concat({free, bad, frame}));
    EXPECT_TRUE(first.ok);  // the first header still gives the rate
    EXPECT_EQ(first.rate, 3);
    EXPECT_EQ(first.sampleCount, 2 * 1152u);

    // A long run of sync bytes: every position is a header of no length.
    const CMp3Scan run = ParseMp3(Bytes(100000, 0xFF));
    EXPECT_FALSE(run.ok);  // MPEG-1 bits with rate index 3
    const CMp3Scan runAfter = ParseMp3(Concat({frame, Bytes(100000, 0xFF)}));
    EXPECT_TRUE(runAfter.ok);
    EXPECT_EQ(runAfter.sampleCount, 2 * 1152u);
}

// DefineSound: id, the format byte (format, rate, size, type), the sample count, then
// two zero bytes and the MP3 bytes exactly as given.
TEST(DefineSoundWriter, WritesTheScannedHeaderAndTheDataAfterTwoZeroBytes) {
    const Bytes mp3 = Concat({{0x49, 0x44}, Frames({0xFF, 0xF3, 0x40, 0xC0}, 104, 2)});
    CDefineSound sound(kSoundFormatMp3, mp3.data(), mp3.size());
    sound.m_id = 9;
    const test::TagParts tag = test::SplitTag(test::ModelTagBytes(sound));
    EXPECT_EQ(tag.code, kTagDefineSound);
    const Bytes expected = Concat({{0x09, 0x00, 0x2A, 0x80, 0x04, 0x00, 0x00, 0x00, 0x00}, mp3});
    EXPECT_EQ(tag.body, expected);
    EXPECT_EQ(tag.body.size(), mp3.size() + 9);
    EXPECT_EQ(sound.m_written, 0);

    const Bytes stereo = Frames({0xFF, 0xFB, 0x90, 0x00}, 417, 3);
    CDefineSound music(kSoundFormatMp3, stereo.data(), stereo.size());
    music.m_id = 300;
    const test::TagParts tag44 = test::SplitTag(test::ModelTagBytes(music));
    ASSERT_EQ(tag44.body.size(), stereo.size() + 9);
    EXPECT_EQ(Bytes(tag44.body.begin(), tag44.body.begin() + 9),
              (Bytes{0x2C, 0x01, 0x2F, 0x80, 0x0D, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(std::equal(stereo.begin(), stereo.end(), tag44.body.begin() + 9));
}

TEST(DefineSoundWriter, SoundsThatAreNotMp3OrDoNotScanAreEmpty) {
    const Bytes rate48 = Frames({0xFF, 0xFB, 0x94, 0x00}, 384, 2);
    const Bytes good = Frames({0xFF, 0xFB, 0x90, 0x00}, 417, 2);
    const struct {
        const char* what;
        uint8_t format;
        Bytes data;
    } cases[] = {
        {"48 kHz", kSoundFormatMp3, rate48},
        {"no frames", kSoundFormatMp3, Bytes(64, 0x55)},
        {"no data", kSoundFormatMp3, {}},
        {"not MP3", 0, good},
        {"ADPCM", 1, good},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDefineSound sound(c.format, c.data.data(), c.data.size());
        sound.m_id = 5;
        sound.m_written = 1;
        const Bytes bytes = test::ModelTagBytes(sound);
        // Short header (code 14, length 7), id, four zero fields, no data.
        EXPECT_EQ(bytes, (Bytes{0x87, 0x03, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
        EXPECT_EQ(sound.m_written, 1);
    }
    EXPECT_EQ(CSwfDefineSound(rate48).Scan().sampleRate, 48000);
}

TEST(DefineSoundWriter, AddsItsTagToAMovie) {
    const Bytes mp3 = Frames({0xFF, 0xF3, 0x40, 0xC0}, 104, 1);
    CDefineSound sound(kSoundFormatMp3, mp3.data(), mp3.size());
    sound.m_id = 2;
    CSwfMovieWriter movie;
    sound.AddToWriter(movie);
    const Bytes file = movie.WriteToBytes(20, 20, 12);
    // The file header (8 bytes), the stage rectangle (its field width in the first 5
    // bits), frame rate and count (4 bytes); then the tag, and the End tag last.
    ASSERT_GT(file.size(), 9u);
    const size_t rectBytes = (5 + 4 * (file[8] >> 3) + 7) / 8;
    const Bytes tag(file.begin() + static_cast<std::ptrdiff_t>(8 + rectBytes + 4), file.end() - 2);
    const test::TagParts parts = test::SplitTag(tag);
    EXPECT_EQ(parts.code, kTagDefineSound);
    EXPECT_EQ(parts.body, Concat({{0x02, 0x00, 0x2A, 0x40, 0x02, 0x00, 0x00, 0x00, 0x00}, mp3}));
}

}  // namespace
}  // namespace kino::swf
