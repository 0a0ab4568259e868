// The audio pages' sound controls against a fake device: working files, what each state
// enables, the timer's read-outs, and loading a sound from the audio library.

#include "editing/soundcontrols.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../common/fakeaudiodevice.h"
#include "engine/audiolibrary.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

using State = CSoundControls::State;
using kino::test::CFakeAudioDevice;
using recorder::DeviceMode;

// Reads the whole file in binary mode, so comparisons of copies and recordings are byte for byte
// with no line-ending translation; a missing file yields an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

class SoundControlsTest : public SessionTest {
protected:
    // The controls get two callbacks: a factory that makes a fresh fake device on demand, and a
    // sink that records each message text shown, so tests can count and inspect the messages.
    SoundControlsTest()
        : controls_([this] { return MakeDevice(); }, [this](const std::string& text) { shown_.push_back(text); }) {}

    // The device the controls made; the controls own it.
    CFakeAudioDevice& Device() { return *device_; }

    // Writes a sound file into the fixture's folder and returns its path, for use as the file a
    // user browses to.
    std::string Sound(const std::string& name) {
        const std::string path = folder_.Path(name);
        model::test::WriteSoundFile(path);
        return path;
    }

    // The error strings are copied when the device is made, so a test must set openError_ or
    // recordError_ before the controls create a device. device_ is repointed at each new device,
    // while ownership passes to the controls.
    std::unique_ptr<recorder::IAudioDevice> MakeDevice() {
        auto device = std::make_unique<CFakeAudioDevice>();
        device_ = device.get();
        device->openError = openError_;
        device->recordError = recordError_;
        return device;
    }

    std::string openError_, recordError_;
    CFakeAudioDevice* device_ = nullptr;
    std::vector<std::string> shown_;
    // Declared last, so every member its callbacks use is constructed before it and destroyed
    // after it.
    CSoundControls controls_;
};

TEST_F(SoundControlsTest, BrowsedSoundIsCopiedUnderItsOwnNameIntoAPrivateFolder) {
    const std::string chosen = Sound("Voice.wav");
    ASSERT_TRUE(controls_.Browse(chosen));
    EXPECT_EQ(controls_.Name(), "Voice.wav");
    // Browse copies the chosen file into a separate folder under the same name, and the device
    // opens that copy, not the chosen file.
    const std::filesystem::path working = controls_.WorkingFile();
    EXPECT_EQ(working.filename(), "Voice.wav");
    EXPECT_NE(working.parent_path(), std::filesystem::path(chosen).parent_path());
    EXPECT_EQ(ReadAll(working), ReadAll(chosen));
    struct stat info {};
    ASSERT_EQ(::stat(working.parent_path().c_str(), &info), 0);
    // Only the owner may read, write or enter the working folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(Device().log, std::vector<std::string>{"open " + working.string()});
    EXPECT_EQ(controls_.GetState(), State::Opened);

    // Another sound replaces it; the same file chosen twice, or the working file itself,
    // stays the page's sound.
    ASSERT_TRUE(controls_.Browse(Sound("Music.wav")));
    // Replacing the sound deletes the previous working copy.
    EXPECT_FALSE(Exists(working));
    const std::string music = controls_.WorkingFile();
    // Browsing the working file itself, or the same source again, leaves the working path
    // unchanged, and its contents still match the source.
    ASSERT_TRUE(controls_.Browse(music));
    ASSERT_TRUE(controls_.Browse(folder_.Path("Music.wav")));
    EXPECT_EQ(controls_.WorkingFile(), music);
    EXPECT_EQ(ReadAll(music), ReadAll(folder_.Path("Music.wav")));

    // A file that is not there leaves the page as it was.
    EXPECT_FALSE(controls_.Browse(folder_.Path("missing.wav")));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(controls_.WorkingFile(), music);

    // Clear deletes the working file and returns the controls to Idle with no name.
    controls_.Clear();
    EXPECT_FALSE(Exists(music));
    EXPECT_EQ(controls_.Name(), "");
    EXPECT_EQ(controls_.GetState(), State::Idle);
}

TEST_F(SoundControlsTest, WorkingFilesGoWithThePage) {
    std::string browsed, recorded;
    {
        // An empty message sink is passed here. When this page is destroyed, both its working file
        // and its private folder must be gone.
        CSoundControls page([] { return std::make_unique<CFakeAudioDevice>(); }, {});
        ASSERT_TRUE(page.Browse(Sound("Voice.wav")));
        browsed = page.WorkingFile();
        ASSERT_TRUE(page.Record());
        recorded = page.WorkingFile();
        // Recording replaces the browsed copy and deletes it at once.
        EXPECT_FALSE(Exists(browsed));
        EXPECT_TRUE(Exists(recorded));
    }
    EXPECT_FALSE(Exists(recorded));
    EXPECT_FALSE(Exists(std::filesystem::path(browsed).parent_path()));
}

TEST_F(SoundControlsTest, RecordThenStopSavesTheRecordingIntoANewWorkingFile) {
    ASSERT_TRUE(controls_.Browse(Sound("Voice.wav")));
    const std::string browsed = controls_.WorkingFile();
    // Record creates a fresh working file with an "Aud" prefix and a .wav extension, and the shown
    // name follows it.
    ASSERT_TRUE(controls_.Record());
    EXPECT_FALSE(Exists(browsed));
    const std::string recording = controls_.WorkingFile();
    const std::string name = std::filesystem::path(recording).filename().string();
    EXPECT_EQ(controls_.Name(), name);
    EXPECT_EQ(name.substr(0, 3), "Aud");
    EXPECT_EQ(std::filesystem::path(recording).extension(), ".wav");
    EXPECT_EQ(controls_.GetState(), State::Recording);
    EXPECT_TRUE(controls_.TimerRunning());

    EXPECT_TRUE(controls_.Stop());
    EXPECT_EQ(controls_.GetState(), State::Opened);
    EXPECT_FALSE(controls_.TimerRunning());
    // The saved recording must be exactly 44 + 500 × 16 = 8044 bytes long.
    EXPECT_EQ(ReadAll(recording).size(), 44u + 500u * 16u);
    // The last five device calls must come in this order: recording ends, the device rewinds, it
    // saves to the working path, then it closes.
    const std::vector<std::string> tail(Device().log.end() - 5, Device().log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"record", "stop", "rewind", "save " + recording, "close"}));

    // Stopping a sound that plays saves nothing.
    controls_.Play();
    EXPECT_EQ(controls_.GetState(), State::Playing);
    // Stop returns true only when it saved a recording. Stopping playback returns false and shows
    // no message.
    EXPECT_FALSE(controls_.Stop());
    EXPECT_EQ(Device().log.back(), "close");
    EXPECT_TRUE(shown_.empty());
}

TEST_F(SoundControlsTest, ARecordingThatCannotStartIsShownAndLeavesNoSound) {
    recordError_ = "No input device.";
    EXPECT_FALSE(controls_.Record());
    ASSERT_EQ(shown_.size(), 1u);
    // rfind at position 0 only tests that the message starts with the prefix. The working path
    // follows the prefix, so only the start and the device's error line are matched.
    EXPECT_EQ(shown_[0].rfind("Failed to open file - ", 0), 0u) << shown_[0];
    EXPECT_NE(shown_[0].find("\nError: No input device."), std::string::npos);
    EXPECT_EQ(controls_.GetState(), State::Idle);
    // The failed recording leaves no working file behind.
    EXPECT_EQ(controls_.WorkingFile(), "");
    // The page goes on: a chosen sound still plays.
    ASSERT_TRUE(controls_.Browse(Sound("Voice.wav")));
    controls_.Play();
    EXPECT_EQ(controls_.GetState(), State::Playing);
}

TEST_F(SoundControlsTest, ButtonsByState) {
    using B = CSoundControls::CButtons;
    // The named fields are set and the rest keep CButtons' default member values, so each
    // expectation also pins the buttons it does not name.
    EXPECT_EQ(controls_.Buttons(), (B{.play = false, .setDuration = false}));
    EXPECT_FALSE(controls_.IndicatorEnabled());
    // With nothing opened, Play does nothing and the state stays Idle.
    controls_.Play();  // nothing to play
    EXPECT_EQ(controls_.GetState(), State::Idle);

    ASSERT_TRUE(controls_.Browse(Sound("Voice.wav")));
    const B opened{.play = true, .setDuration = true};
    EXPECT_EQ(controls_.Buttons(), opened);

    controls_.Play();
    EXPECT_EQ(controls_.Buttons(), opened);
    EXPECT_TRUE(controls_.IndicatorEnabled());
    EXPECT_TRUE(controls_.TimerRunning());

    ASSERT_TRUE(controls_.Record());
    // While recording, the play, record, browse and Set Duration buttons are all disabled.
    EXPECT_EQ(controls_.Buttons(), (B{.play = false, .record = false, .browse = false, .setDuration = false}));
    EXPECT_FALSE(controls_.IndicatorEnabled());
    controls_.Play();  // not while recording
    EXPECT_EQ(controls_.GetState(), State::Recording);

    controls_.Stop();
    EXPECT_EQ(controls_.Buttons(), opened);
    EXPECT_FALSE(controls_.IndicatorEnabled());
}

TEST_F(SoundControlsTest, TickReadsOutLengthAndPositionAndMovesTheSlider) {
    using R = CSoundControls::CReadout;
    ASSERT_TRUE(controls_.Browse(Sound("Voice.wav")));
    controls_.Play();
    struct Case {
        int64_t length, position;
        R readout;
    };
    // Times are milliseconds, so 75123 shows as "1:15.123" and 1250 as "0:01.250". The slider
    // numbers are a tenth of these, 7512 and 125. A 5 ms sound still gets a maximum of 1 rather
    // than 5 / 10 = 0, and 600000 ms reads "10:00.000".
    const Case playing[] = {
        {75123, 1250, {"0:01.250", "1:15.123", 1, 7512, 25, 125}},
        {600000, 599999, {"9:59.999", "10:00.000", 1, 60000, 25, 59999}},
        {5, 0, {"0:00.000", "0:00.005", 1, 1, 25, 0}},
    };
    for (const Case& c : playing) {
        Device().length = c.length;
        Device().position = c.position;
        EXPECT_EQ(controls_.Tick(), c.readout) << c.length;
        EXPECT_TRUE(controls_.IndicatorEnabled());
    }

    // While recording the length is what has been recorded, the slider runs to 1000 and
    // the indicator blinks.
    ASSERT_TRUE(controls_.Record());
    Device().length = 99999;
    Device().position = 2340;
    // While recording, both texts show the recorded position, 2340 ms, whatever length the device
    // reports. The maximum is 1000, and the value 234 is still a tenth of the position.
    EXPECT_EQ(controls_.Tick(), (R{"0:02.340", "0:02.340", 1, 1000, 1, 234}));
    EXPECT_TRUE(controls_.IndicatorEnabled());
    // Each tick flips the indicator while recording, giving on, off, on across these three ticks.
    controls_.Tick();
    EXPECT_FALSE(controls_.IndicatorEnabled());
    controls_.Tick();
    EXPECT_TRUE(controls_.IndicatorEnabled());
}

TEST_F(SoundControlsTest, ASoundPlayedToItsEndIsRewoundAndPlayingEnds) {
    ASSERT_TRUE(controls_.Browse(Sound("Voice.wav")));
    controls_.Play();
    Device().length = 3000;
    Device().position = 3000;
    // A device reporting Stopped with its position equal to its length is what the next Tick
    // treats as a sound played to its end.
    Device().mode = DeviceMode::Stopped;
    controls_.Tick();
    EXPECT_EQ(Device().log.back(), "rewind");
    EXPECT_EQ(controls_.GetState(), State::Opened);
    EXPECT_FALSE(controls_.TimerRunning());
    EXPECT_FALSE(controls_.IndicatorEnabled());
    // Played again from the start on the same recorder.
    controls_.Play();
    EXPECT_EQ(Device().log.back(), "play");
    EXPECT_EQ(controls_.GetState(), State::Playing);
}

TEST_F(SoundControlsTest, LengthTextReopensTheSoundWhenNeeded) {
    // With no sound there is no length to report, so the text is empty.
    EXPECT_EQ(controls_.LengthText(), "");
    ASSERT_TRUE(controls_.Record());
    controls_.Stop();
    Device().length = 12345;
    // Stop closed the device, so LengthText opens the working file again before reading its
    // length, as the logged open shows.
    EXPECT_EQ(controls_.LengthText(), "12345");
    EXPECT_EQ(Device().log.back(), "open " + controls_.WorkingFile());
}

TEST_F(SoundControlsTest, OpenFailureIsShownAndTheSoundStaysThePages) {
    openError_ = "The file is not a sound file.";
    // An open failure still counts as a successful Browse: the copy and name are kept, and one
    // message joins the working path and the device's error. The state stays Opened, and Play does
    // not change it.
    ASSERT_TRUE(controls_.Browse(Sound("Voice.wav")));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Failed to open file - " + controls_.WorkingFile() + "\nError: The file is not a sound file.");
    EXPECT_EQ(controls_.Name(), "Voice.wav");
    controls_.Play();
    EXPECT_EQ(controls_.GetState(), State::Opened);
}

// Names come from project files too: only the part after the last separator counts, and
// a name that would leave the folder is refused.
TEST(SoundWorkFolderTest, PathsStayInsideThePrivateFolder) {
    // The folder is made lazily. Refused names leave Folder() empty, and it is set only once a
    // name is accepted.
    CSoundWorkFolder folder;
    // Empty names, "." and "..", and names whose part after the last separator is empty or "..",
    // as in "dir/", "dir/.." and "C:\\..", are refused.
    for (const char* refused : {"", ".", "..", "dir/..", "C:\\..", "dir/"}) EXPECT_FALSE(folder.PathFor(refused)) << refused;
    EXPECT_EQ(folder.Folder(), "");
    // Only the text after the last '/' or '\\' is kept, so "../../etc/passwd" becomes "passwd".
    // "..mp3" is not a parent step and is kept whole.
    const std::pair<const char*, const char*> kept[] = {
        {"Voice.wav", "Voice.wav"}, {"../../etc/passwd", "passwd"}, {"C:\\Sounds\\Song.mp3", "Song.mp3"}, {"..mp3", "..mp3"},
    };
    for (const auto& [name, file] : kept) {
        const std::optional<std::string> path = folder.PathFor(name);
        ASSERT_TRUE(path) << name;
        EXPECT_EQ(*path, folder.Folder() + "/" + file);
    }
    EXPECT_NE(folder.Folder(), "");
}

TEST(SoundControlsNameTest, Mp3NameReplacesTheExtension) {
    // The extension after the last dot becomes a lower-case ".mp3", and a name without one gets
    // ".mp3" appended. A dot in a folder part, as in "dir.x/name", is not an extension, and an
    // empty name gives ".mp3".
    const std::pair<const char*, const char*> cases[] = {
        {"Voice.wav", "Voice.mp3"}, {"Song.MP3", "Song.mp3"}, {"a.b.wav", "a.b.mp3"},
        {"noext", "noext.mp3"},     {"dir.x/name", "dir.x/name.mp3"}, {"", ".mp3"},
    };
    for (const auto& [name, mp3] : cases) EXPECT_EQ(CSoundControls::Mp3Name(name), mp3) << name;
}

// Needs the MP3 encoder, as every export does.
TEST_F(SoundControlsTest, LoadExportsTheLibrarysSoundAsMp3) {
    // Skips rather than fails on a machine with no MP3 encoder.
    if (engine::FindEncoder().empty()) GTEST_SKIP() << "no MP3 encoder";
    engine::CAudioLibrary library;
    // AddAudio returns the identifier the sound was stored under, here the 7 asked for.
    ASSERT_EQ(library.AddAudio(Sound("Voice.wav"), 7, 0), 7);
    // Load takes the working file's name and the name to show separately, so the file is
    // "Voice.mp3" while Name() stays "Voice.wav".
    ASSERT_TRUE(controls_.Load(library, 7, CSoundControls::Mp3Name("Voice.wav"), "Voice.wav"));
    EXPECT_EQ(controls_.Name(), "Voice.wav");
    EXPECT_EQ(std::filesystem::path(controls_.WorkingFile()).filename(), "Voice.mp3");
    const std::string mp3 = ReadAll(controls_.WorkingFile());
    ASSERT_GE(mp3.size(), 2u);
    // Accepts either an ID3 tag at the start or an MPEG audio frame sync, whose first eleven bits
    // are all set: 0xFF, then a byte with its top three bits set.
    const bool frameOrTag = mp3.compare(0, 3, "ID3") == 0 ||
                            (static_cast<uint8_t>(mp3[0]) == 0xFF && (static_cast<uint8_t>(mp3[1]) & 0xE0) == 0xE0);
    EXPECT_TRUE(frameOrTag);
    EXPECT_EQ(Device().log.back(), "open " + controls_.WorkingFile());

    // An identifier the library lacks: a message and no sound.
    const std::string previous = controls_.WorkingFile();
    // An unknown identifier shows a message, returns the controls to Idle and deletes the working
    // file of the sound loaded before.
    EXPECT_FALSE(controls_.Load(library, 99, "Gone.mp3", "Gone.wav"));
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_EQ(controls_.GetState(), State::Idle);
    EXPECT_FALSE(Exists(previous));
}

}  // namespace
}  // namespace kino::editing::test
