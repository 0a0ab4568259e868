/*
 * Tests CQtAudioDevice on files written to the temporary folder. It opens wave and MP3 files by
 * their contents, refuses files and paths that are not sound, fails to record when there is no
 * input, and saves an open file under another name. Open and Save return an empty string on
 * success and a message otherwise. Each device is built from a default QAudioDevice, and a
 * QCoreApplication must exist first, so the fixture makes sure of one before every test. The
 * fixture also collects the files it makes and deletes them when the test ends.
 */
#include "recorder/qtaudiodevice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/soundfile.h"
#include "recorder/core/waverecorder.h"
#include "recorder/core/workingsoundfile.h"

namespace kino::recorder {
namespace {

// argc and argv are static because QCoreApplication keeps references to them for its whole life.
// The application is created once and stays alive for the rest of the process.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "recorder_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
}

// Files in the temporary folder, deleted when the test ends.
class QtAudioDeviceTest : public testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
    void TearDown() override {
        for (const auto& f : files) std::remove(f.c_str());
    }
    std::string Make(const char* extension, const std::vector<uint8_t>& bytes) {
        auto path = CreateWorkingSoundFile(extension, bytes);
        EXPECT_TRUE(path);
        // The path is recorded for deletion. A failed creation is reported by the expectation and
        // records an empty path.
        files.push_back(path.value_or(""));
        return files.back();
    }
    std::vector<std::string> files;
};

// MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz: 417 bytes and 1152 samples each.
std::vector<uint8_t> Mp3Frames(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        // Each frame is a four-byte header followed by zero padding up to 417 bytes.
        const size_t at = bytes.size();
        bytes.resize(at + 417, 0);
        bytes[at] = 0xFF;
        bytes[at + 1] = 0xFB;
        bytes[at + 2] = 0x90;
        bytes[at + 3] = 0x00;
    }
    return bytes;
}

TEST_F(QtAudioDeviceTest, OpensWaveAndMp3FilesByTheirOwnBytes) {
    // 44100 16-bit samples take 88200 bytes, which is one second at 44.1 kHz.
    const std::vector<uint8_t> second(44100 * 2, 0);
    const auto empty = CreateWorkingWaveFile();
    ASSERT_TRUE(empty);
    files.push_back(*empty);
    // The MP3 length works out as 38 × 1152 × 1000 / 44100 = 992 ms after integer division.
    const struct {
        const char* name;
        std::string path;
        int64_t lengthMs;
    } cases[] = {
        {"empty wave", *empty, 0},
        {"one second of 16-bit mono", Make("wav", platform::MakePcmWave(1, 44100, 16, second)),
         1000},
        // 38 frames of 1152 samples at 44.1 kHz.
        {"mp3", Make("mp3", Mp3Frames(38)), 38 * 1152 * 1000 / 44100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening does not start playback, so the position stays 0 and the mode stays Stopped.
        CQtAudioDevice device{QAudioDevice()};
        EXPECT_EQ(device.Open(c.path), "");
        EXPECT_EQ(device.LengthMs(), c.lengthMs);
        EXPECT_EQ(device.PositionMs(), 0);
        EXPECT_EQ(device.Mode(), DeviceMode::Stopped);
    }
}

TEST_F(QtAudioDeviceTest, RefusesWhatIsNotASoundFile) {
    const std::string missing = std::filesystem::temp_directory_path() / "no-such-sound.wav";
    const std::string folder = std::filesystem::temp_directory_path();
    // Cases: a RIFF header that ends after WAVE with no chunks, 600 filler bytes, a missing file
    // and a folder. Each must give a message and leave the length at 0.
    for (const std::string& path :
         {Make("wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}),
          Make("mp3", std::vector<uint8_t>(600, 0x55)), missing, folder}) {
        CQtAudioDevice device{QAudioDevice()};
        EXPECT_NE(device.Open(path), "") << path;
        EXPECT_EQ(device.LengthMs(), 0);
    }
}

// A default QAudioDevice has no input, so Record fails, the message names the file, and the
// recorder closes.
TEST_F(QtAudioDeviceTest, WithoutAnInputRecordingFailsWithTheOpenMessage) {
    const auto path = CreateWorkingWaveFile();
    ASSERT_TRUE(path);
    files.push_back(*path);
    CQtAudioDevice device{QAudioDevice()};
    std::vector<std::string> shown;
    CWaveRecorder recorder(device, *path,
                           [&shown](const std::string& message) { shown.push_back(message); });
    ASSERT_TRUE(recorder.IsOpened());
    EXPECT_FALSE(recorder.Record());
    EXPECT_FALSE(recorder.IsOpened());
    EXPECT_EQ(recorder.Mode(), DeviceMode::Stopped);
    // Nothing was recorded, so there is nothing to save over the working file.
    EXPECT_FALSE(recorder.Save());
    // The two messages arrive in the order of the calls, with the open failure first.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Failed to open file - " + *path +
                             "\nError: There is no sound input device.",
                         "Failed to save file - " + *path + "\nError: There is no sound to save."}));
    // 58 bytes is the empty wave image alone, so the working file was left untouched.
    EXPECT_EQ(std::filesystem::file_size(*path), 58u);
}

TEST_F(QtAudioDeviceTest, SavingAnOpenFileCopiesIt) {
    // 4410 16-bit samples make a tenth of a second at 44.1 kHz.
    const std::vector<uint8_t> tenth(4410 * 2, 7);
    const auto wave = platform::MakePcmWave(1, 44100, 16, tenth);
    const std::string from = Make("wav", wave);
    const std::string to = Make("wav", {});
    CQtAudioDevice device{QAudioDevice()};
    ASSERT_EQ(device.Open(from), "");
    // Saving to another path copies the whole file, header included.
    EXPECT_EQ(device.Save(to), "");
    EXPECT_EQ(std::filesystem::file_size(to), wave.size());
    EXPECT_EQ(device.Save(from), "");  // onto itself: left as it is
    EXPECT_EQ(std::filesystem::file_size(from), wave.size());
}

}  // namespace
}  // namespace kino::recorder
