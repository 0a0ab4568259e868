/*
 * Tests the recorder's file helpers without any audio device. It covers the minutes-and-seconds
 * text for a time in milliseconds and the fixed empty wave image. It also covers private working
 * files created in the temporary folder and CWaveWriter, which writes a header on Begin, appends
 * sample bytes and patches the sizes on Finish. The fixture makes a fresh folder with mkdtemp and
 * points TMPDIR at it, so the helpers create their files there. Afterwards it restores TMPDIR and
 * removes the files listed in made, then the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/soundfile.h"
#include "recorder/core/emptywavefile.h"
#include "recorder/core/soundtime.h"
#include "recorder/core/wavewriter.h"
#include "recorder/core/workingsoundfile.h"

namespace kino::recorder {
namespace {

// Reads the whole file as bytes; a missing file gives an empty vector.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Minutes are not capped at 59, so 6000000 ms shows as 100 minutes. A negative time shows as zero.
TEST(SoundTimeText, MinutesSecondsMilliseconds) {
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {
        {0, "0:00.000"},        {999, "0:00.999"},      {59999, "0:59.999"},
        {60000, "1:00.000"},    {75123, "1:15.123"},    {3599999, "59:59.999"},
        {6000000, "100:00.000"}, {-5, "0:00.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(SoundTimeText(c.ms), c.text) << c.ms;
}

TEST(EmptyWaveFile, FieldByField) {
    // The image is 58 bytes: 12 for RIFF, 26 for the format chunk, 12 for fact and 8 for the empty
    // data header. The RIFF field holds 58 - 8 = 50.
    const auto bytes = EmptyWaveFile();
    const std::vector<uint8_t> expected = {
        'R', 'I', 'F', 'F', 50, 0, 0, 0, 'W', 'A', 'V', 'E',    // RIFF, file size - 8
        'f', 'm', 't', ' ', 18, 0, 0, 0,                        // format chunk of 18 bytes
        1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 0x01, 0,      // PCM, mono, 44100, 88200
        2, 0, 16, 0, 0, 0,                                      // align 2, 16 bits, no extra
        'f', 'a', 'c', 't', 4, 0, 0, 0, 0, 0, 0, 0,             // fact: 0 samples
        'd', 'a', 't', 'a', 0, 0, 0, 0,                         // no data
    };
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
    // Sound readers take it as an empty 16-bit mono sound.
    const auto info = platform::ReadWaveInfo(bytes);
    ASSERT_TRUE(info && info->format);
    // The data chunk is present, only empty.
    EXPECT_TRUE(info->hasData);
    EXPECT_EQ(info->dataSize, 0u);
    EXPECT_EQ(platform::WaveLengthMs(*info), 0);
}

class TempFolderTest : public testing::Test {
protected:
    // mkdtemp replaces the X's with a unique name and creates the folder, so each test gets its
    // own folder.
    void SetUp() override {
        char folder[] = "/tmp/kinorec-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        dir = folder;
        // An unset TMPDIR is kept as nullopt and unset again in TearDown.
        const char* old = std::getenv("TMPDIR");
        if (old != nullptr) oldTmp = old;
        ::setenv("TMPDIR", dir.c_str(), 1);
    }
    // rmdir only succeeds on an empty folder, which is why the listed files are removed first.
    void TearDown() override {
        if (oldTmp) ::setenv("TMPDIR", oldTmp->c_str(), 1);
        else ::unsetenv("TMPDIR");
        for (const auto& f : made) std::remove(f.c_str());
        ::rmdir(dir.c_str());
    }
    std::string dir;
    std::optional<std::string> oldTmp;
    std::vector<std::string> made;
};

TEST_F(TempFolderTest, WorkingFilesArePrivateAndUnique) {
    std::set<std::string> names;
    // Two requests with the same extension must still get different names, and an upper-case
    // extension is kept as given.
    for (const char* ext : {"wav", "wav", "mp3", "MP3"}) {
        const auto path = CreateWorkingSoundFile(ext);
        ASSERT_TRUE(path) << ext;
        made.push_back(*path);
        names.insert(*path);
        // <folder>/Aud + six unique characters + .ext
        const std::string prefix = dir + "/Aud";
        // For wav the expected length is the folder, plus 4 for /Aud, 6 unique characters, 1 for
        // the dot and 3 for the extension.
        ASSERT_EQ(path->size(), prefix.size() + 6 + 1 + std::string(ext).size());
        EXPECT_EQ(path->substr(0, prefix.size()), prefix);
        EXPECT_EQ(path->substr(path->size() - std::string(ext).size() - 1),
                  std::string(".") + ext);
        struct stat info {};
        ASSERT_EQ(::stat(path->c_str(), &info), 0);
        // Each file is created empty and readable only by its owner.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 0);
    }
    EXPECT_EQ(names.size(), 4u);

    // CreateWorkingWaveFile also fills the new file with the empty wave image.
    const auto wave = CreateWorkingWaveFile();
    ASSERT_TRUE(wave);
    made.push_back(*wave);
    const auto empty = EmptyWaveFile();
    EXPECT_EQ(ReadAll(*wave), std::vector<uint8_t>(empty.begin(), empty.end()));
}

// The cases are an empty extension, extensions with a path separator or a space, and a
// ten-character extension; each is refused.
TEST_F(TempFolderTest, ExtensionsThatWouldLeaveTheFolderAreRefused) {
    for (const char* ext : {"", "../x", "a/b", "w v", "toolongext"})
        EXPECT_FALSE(CreateWorkingSoundFile(ext)) << ext;
}

TEST_F(TempFolderTest, EmptyWaveIsNotWrittenOverAFile) {
    const std::string path = dir + "/taken.wav";
    made.push_back(path);
    { std::ofstream(path) << "x"; }
    // The writer will not replace an existing file, and the one-byte file is left as it was.
    EXPECT_FALSE(WriteEmptyWaveFile(path));
    EXPECT_EQ(ReadAll(path).size(), 1u);
}

TEST_F(TempFolderTest, WaveWriterPatchesTheSizesOnFinish) {
    const std::string path = dir + "/take.wav";
    made.push_back(path);
    CWaveWriter writer;
    // Two channels of 16 bits make 4-byte frames, so 8000 frames per second come to 32000 bytes.
    ASSERT_TRUE(writer.Begin(path, 2, 8000, 16));
    // Before Finish the file already reads as an empty sound.
    std::fflush(nullptr);
    // fflush(nullptr) flushes every open C output stream, so the header that Begin wrote is on
    // disk before it is read back.
    const auto started = ReadAll(path);
    const auto startInfo = platform::ReadWaveInfo(started);
    ASSERT_TRUE(startInfo && startInfo->format && startInfo->hasData);
    EXPECT_EQ(startInfo->dataSize, 0u);
    // The 16003 bytes are 16000 bytes of whole frames (4000 frames, half a second) plus 3 bytes of
    // a partial frame.
    std::vector<uint8_t> samples(8000 * 4 / 2 + 3, 0x11);  // half a second and a cut frame
    // The samples go in two pieces, of 1000 and 15003 bytes.
    ASSERT_TRUE(writer.Append(std::span(samples).first(1000)));
    ASSERT_TRUE(writer.Append(std::span(samples).subspan(1000)));
    // The duration counts whole frames only: 4000 / 8000 s = 500 ms.
    EXPECT_EQ(writer.DurationMs(), 500);
    ASSERT_TRUE(writer.Finish());
    EXPECT_FALSE(writer.IsOpen());

    const auto bytes = ReadAll(path);
    const auto info = platform::ReadWaveInfo(bytes);
    ASSERT_TRUE(info && info->format);
    EXPECT_EQ(info->format->channels, 2);
    EXPECT_EQ(info->format->samplesPerSec, 8000u);
    EXPECT_EQ(info->format->bitsPerSample, 16);
    EXPECT_EQ(info->format->blockAlign, 4);
    // The partial frame is left out of the data size.
    EXPECT_EQ(info->dataSize, 16000u);
    // The RIFF size checked next is 36 + 16000 = 16036.
    EXPECT_EQ(platform::WaveLengthMs(*info), 500);
    // RIFF size: the header after its first 8 bytes and the whole frames.
    EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24, 36 + 16000);
}

// Zero channels, a zero rate and 12-bit samples are refused, and so is a path in a folder that
// does not exist.
TEST_F(TempFolderTest, WaveWriterRefusesLayoutsThatAreNotPcm) {
    const std::string path = dir + "/bad.wav";
    made.push_back(path);
    CWaveWriter writer;
    EXPECT_FALSE(writer.Begin(path, 0, 44100, 16));
    EXPECT_FALSE(writer.Begin(path, 1, 0, 16));
    EXPECT_FALSE(writer.Begin(path, 1, 44100, 12));
    EXPECT_FALSE(writer.Begin(dir + "/no/such/folder.wav", 1, 44100, 16));
    // A writer whose Begin failed also refuses Append and Finish.
    EXPECT_FALSE(writer.Append(std::vector<uint8_t>(4)));
    EXPECT_FALSE(writer.Finish());
}

}  // namespace
}  // namespace kino::recorder
