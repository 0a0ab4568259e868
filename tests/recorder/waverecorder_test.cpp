/*
 * Checks CWaveRecorder against CFakeDevice, a device double that logs every call and changes mode
 * as a card would, so each test can compare the exact call sequence and the mode it ends in. SetUp
 * makes a fresh working wave file whose path every recorder in the test uses, and TearDown deletes
 * it. Messages the recorder reports go through Sink into shown, so a test can check both their
 * text and that nothing was reported; passing nullptr instead runs the recorder with no sink.
 */
#include "recorder/core/waverecorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "recorder/core/workingsoundfile.h"

namespace kino::recorder {
namespace {

// A sound device that logs the calls it gets and moves between modes as a card would.
class CFakeDevice : public IAudioDevice {
public:
    // An empty openError means the open succeeds; any other text is returned as the failure
    // message the recorder passes on.
    std::string Open(const std::string& path) override {
        log.push_back("open " + path);
        return openError;
    }
    void Close() override {
        log.push_back("close");
        mode = DeviceMode::Stopped;
    }
    void Play() override {
        log.push_back("play");
        mode = DeviceMode::Playing;
    }
    void Stop() override {
        log.push_back("stop");
        mode = DeviceMode::Stopped;
    }
    void Rewind() override { log.push_back("rewind"); }
    std::string Record() override {
        log.push_back("record");
        // Only a successful record changes the mode, so a failing record leaves the device
        // Stopped, as RecordingWithoutAnInputIsShownAsAnOpenFailure expects.
        if (recordError.empty()) mode = DeviceMode::Recording;
        return recordError;
    }
    std::string Save(const std::string& path) override {
        log.push_back("save " + path);
        return saveError;
    }
    DeviceMode Mode() const override { return mode; }
    int64_t LengthMs() const override { return length; }
    int64_t PositionMs() const override { return position; }

    // Each call appends one entry in call order; tests clear it after construction when only the
    // later calls matter.
    std::vector<std::string> log;
    DeviceMode mode = DeviceMode::Stopped;
    // Each text is returned by the matching call; empty means that call succeeds.
    std::string openError, recordError, saveError;
    // Returned unchanged by LengthMs and PositionMs, in milliseconds.
    int64_t length = 0, position = 0;
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WaveRecorderTest : public testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test when no working file can be made, so no test goes on
        // with an empty path.
        auto made = CreateWorkingSoundFile("wav");
        ASSERT_TRUE(made);
        path = *made;
    }
    void TearDown() override { std::remove(path.c_str()); }

    CWaveRecorder::FailureSink Sink() {
        // The lambda captures the fixture, so it must not be called once the fixture is gone;
        // every recorder here is a local of a test body.
        return [this](const std::string& message) { shown.push_back(message); };
    }

    std::string path;
    CFakeDevice device;
    std::vector<std::string> shown;
};

TEST_F(WaveRecorderTest, MissingFileGetsTheEmptyWaveAndOpens) {
    // Removing the file first makes the constructor create it: it writes a 58-byte empty wave,
    // then opens it once, with nothing shown.
    std::remove(path.c_str());
    CWaveRecorder recorder(device, path, Sink());
    EXPECT_EQ(ReadAll(path).size(), 58u);
    EXPECT_TRUE(recorder.IsOpened());
    EXPECT_EQ(device.log, std::vector<std::string>{"open " + path});
    EXPECT_TRUE(shown.empty());
}

TEST_F(WaveRecorderTest, ExistingFileIsLeftAsItIs) {
    {
        std::ofstream out(path, std::ios::binary);
        out << "ID3 not ours to touch";
    }
    // A file that already exists is not rewritten, even when its content is not a wave.
    CWaveRecorder recorder(device, path, Sink());
    const auto bytes = ReadAll(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ID3 not ours to touch");
}

TEST_F(WaveRecorderTest, OpenFailureIsShownAndLeavesTheRecorderClosed) {
    device.openError = "The file is not a sound file.";
    CWaveRecorder recorder(device, path, Sink());
    EXPECT_FALSE(recorder.IsOpened());
    ASSERT_EQ(shown.size(), 1u);
    // An open failure is shown as the path, then the device's text on a second line.
    EXPECT_EQ(shown[0], "Failed to open file - " + path + "\nError: The file is not a sound file.");
    // Opening again once the device accepts the file.
    device.openError.clear();
    // Open can be called again on a closed recorder; when it succeeds nothing new is shown.
    EXPECT_TRUE(recorder.Open());
    EXPECT_TRUE(recorder.IsOpened());
    EXPECT_EQ(shown.size(), 1u);
}

// What each operation sends to the device from each mode.
TEST_F(WaveRecorderTest, OperationsByMode) {
    enum class Op { Play, Record, Stop };
    struct Case {
        const char* name;
        DeviceMode from;
        Op op;
        std::vector<std::string> calls;
        DeviceMode to;
    };
    const std::vector<Case> cases = {
        {"play when stopped", DeviceMode::Stopped, Op::Play, {"play"}, DeviceMode::Playing},
        {"play while playing", DeviceMode::Playing, Op::Play, {}, DeviceMode::Playing},
        {"play while recording", DeviceMode::Recording, Op::Play, {"stop", "rewind", "play"},
         DeviceMode::Playing},
        {"record when stopped", DeviceMode::Stopped, Op::Record, {"record"},
         DeviceMode::Recording},
        {"record while recording", DeviceMode::Recording, Op::Record, {},
         DeviceMode::Recording},
        {"record while playing", DeviceMode::Playing, Op::Record, {"stop", "rewind", "record"},
         DeviceMode::Recording},
        {"stop when stopped", DeviceMode::Stopped, Op::Stop, {}, DeviceMode::Stopped},
        {"stop while playing", DeviceMode::Playing, Op::Stop, {"stop", "rewind"},
         DeviceMode::Stopped},
        {"stop while recording", DeviceMode::Recording, Op::Stop, {"stop", "rewind"},
         DeviceMode::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh device for each case keeps logs and modes from earlier cases apart.
        CFakeDevice fake;
        {
            CWaveRecorder recorder(fake, path, nullptr);
            // Mode and log are set after construction, because the constructor's open would
            // otherwise appear in the log.
            fake.mode = c.from;
            fake.log.clear();
            switch (c.op) {
            case Op::Play: recorder.Play(); break;
            case Op::Record: EXPECT_TRUE(recorder.Record()); break;
            case Op::Stop: recorder.Stop(); break;
            }
            // In this table, leaving Playing or Recording goes through stop then rewind before the
            // new call, and asking for the current mode sends nothing.
            EXPECT_EQ(fake.log, c.calls);
            EXPECT_EQ(fake.mode, c.to);
            EXPECT_TRUE(recorder.IsOpened());
        }
    }
}

TEST_F(WaveRecorderTest, RecordingOpensAClosedRecorderAndSavesToTheWorkingFile) {
    // The device refuses the open, so the recorder starts closed.
    device.openError = "busy";
    CWaveRecorder recorder(device, path, nullptr);
    ASSERT_FALSE(recorder.IsOpened());
    // The expected log holds a single "open", the constructor's, so Record reaches the device's
    // record without opening again, and a successful record alone marks the recorder opened.
    ASSERT_TRUE(recorder.Record());
    EXPECT_TRUE(recorder.IsOpened());
    recorder.Stop();
    // Save writes to the same working path that was opened.
    EXPECT_TRUE(recorder.Save());
    recorder.Close();
    EXPECT_FALSE(recorder.IsOpened());
    EXPECT_EQ(device.log, (std::vector<std::string>{"open " + path, "record", "stop", "rewind",
                                                    "save " + path, "close"}));
}

TEST_F(WaveRecorderTest, RecordingWithoutAnInputIsShownAsAnOpenFailure) {
    CWaveRecorder recorder(device, path, Sink());
    device.recordError = "There is no sound input.";
    // A failing record leaves the recorder closed and is reported with the open-failure wording.
    EXPECT_FALSE(recorder.Record());
    EXPECT_FALSE(recorder.IsOpened());
    EXPECT_EQ(device.mode, DeviceMode::Stopped);
    EXPECT_EQ(shown, std::vector<std::string>{"Failed to open file - " + path +
                                              "\nError: There is no sound input."});
}

TEST_F(WaveRecorderTest, SaveFailureIsShownAndKeepsTheOpenedFlag) {
    CWaveRecorder recorder(device, path, Sink());
    ASSERT_TRUE(recorder.Record());
    recorder.Stop();
    device.saveError = "The disk is full.";
    EXPECT_FALSE(recorder.Save());
    // Unlike a record failure, a save failure leaves the recorder opened.
    EXPECT_TRUE(recorder.IsOpened());
    EXPECT_EQ(shown, std::vector<std::string>{"Failed to save file - " + path +
                                              "\nError: The disk is full."});
}

TEST_F(WaveRecorderTest, LengthWhileRecordingIsTheTimeRecorded) {
    CWaveRecorder recorder(device, path, nullptr);
    device.length = 5000;
    device.position = 1200;
    // Outside recording, Length and Position pass the device's values through.
    EXPECT_EQ(recorder.Length(), 5000);
    EXPECT_EQ(recorder.Position(), 1200);
    device.mode = DeviceMode::Recording;
    // While recording, Length reports the position (1200 ms here), not the device's 5000 ms
    // length.
    EXPECT_EQ(recorder.Length(), 1200);
}

TEST_F(WaveRecorderTest, DestructionStopsThenCloses) {
    {
        CWaveRecorder recorder(device, path, nullptr);
        // Play leaves the device Playing, so the destructor has something to stop.
        recorder.Play();
        device.log.clear();
    }
    // The destructor stops and rewinds a playing device before closing it.
    EXPECT_EQ(device.log, (std::vector<std::string>{"stop", "rewind", "close"}));
}

}  // namespace
}  // namespace kino::recorder
