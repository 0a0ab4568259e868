/*
 * Tests how sounds are stored and encoded to MP3. Adding a file reads it, sets its format from the
 * name and its length from the data, and reuses an entry whose file name matches. Encoding turns
 * the stored settings and the source's sample rate into command-line arguments, then runs a
 * program named "lame" found on PATH through two temporary files. Most tests put a shell script
 * named "lame" alone on PATH that records its arguments and input, so the arguments and the
 * clean-up of the temporary folder can be checked. The last two tests need the real program. The
 * fixture gives each test its own folder and TMPDIR and restores TMPDIR and PATH afterwards.
 */
#include "engine/audiolibrary.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/mp3encoder.h"
#include "engine/wavtomp3.h"
#include "platform/soundfile.h"
#include "swf/parsemp3.h"
#include "../platform/soundfixtures.h"

namespace kino::engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using kino::test::SineWave;
using Args = std::vector<std::string>;

// A RIFF WAVE file with a data chunk and no format chunk.
Bytes WaveWithoutFormat() {
    // The RIFF size 16 counts "WAVE" (4 bytes), the data chunk header (8) and its 4 data bytes.
    // With no format chunk, the sample rate reads as 0 in the tests below.
    return {'R', 'I', 'F', 'F', 16, 0, 0, 0, 'W', 'A', 'V', 'E',
            'd', 'a', 't', 'a', 4,  0, 0, 0, 1,   2,   3,   4};
}

// count MPEG-1 Layer III frames, 44.1 kHz stereo at 128 kbit/s.
Bytes Mp3Frames(int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) {
        const size_t start = out.size();
        // Each header is padded to 417 bytes, the whole-byte length of a 128 kbit/s frame at 44.1
        // kHz (144 × 128000 / 44100 ≈ 417.96). A scan stepping frame by frame therefore finds the
        // next header where it expects one.
        out.insert(out.end(), {0xFF, 0xFB, 0x90, 0x00});
        out.resize(start + 417, 0);
    }
    return out;
}

// Every test runs with its own temporary folder ($TMPDIR) and restores the
// environment it changes.
class AudioLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so concurrent runs and separate
        // tests do not share files; remove_all clears anything an earlier run left.
        m_dir = fs::temp_directory_path() /
                ("kino-audio-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "tmp");
        // The old values are saved before they are overwritten, so TearDown can put them back, or
        // unset them if they were absent.
        Save("TMPDIR", m_oldTmp);
        Save("PATH", m_oldPath);
        ::setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
    }
    void TearDown() override {
        Restore("TMPDIR", m_oldTmp);
        Restore("PATH", m_oldPath);
        fs::remove_all(m_dir);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    std::string TempFolder() const { return (m_dir / "tmp").string(); }
    bool TempFolderIsEmpty() const { return fs::is_empty(m_dir / "tmp"); }

    // WriteFile creates any missing parent folders, so names like "sounds/Tone.WAV" work, and it
    // returns the full path for AddAudio.
    std::string WriteFile(const std::string& name, const Bytes& bytes) const {
        const fs::path path = m_dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    static Bytes ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static Args ReadLines(const std::string& path) {
        std::ifstream in(path);
        Args lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // A stand-in encoder named "lame", alone on PATH: it writes its arguments one a
    // line to args.txt, copies its input to input.copy and writes "MP3!" as output.
    void InstallFakeEncoder() {
        const fs::path bin = m_dir / "bin";
        fs::create_directories(bin);
        // The script takes the second-to-last argument as input and the last as output, matching
        // argument lists that end with the two file paths. It writes the arguments one per line,
        // so ReadLines gives them back as a list.
        const std::string script = "#!/bin/sh\n"
                                   "printf '%s\\n' \"$@\" > '" + Path("args.txt") + "'\n"
                                   "eval in=\\${$(($# - 1))}\n"
                                   "eval out=\\${$#}\n"
                                   "/bin/cp \"$in\" '" + Path("input.copy") + "'\n"
                                   "printf 'MP3!' > \"$out\"\n";
        // Making the script executable and putting only its folder on PATH means a lookup for
        // "lame" finds this script and nothing else.
        std::ofstream(bin / "lame") << script;
        ::chmod((bin / "lame").c_str(), 0755);
        ::setenv("PATH", bin.c_str(), 1);
    }
    // The fake encoder's arguments without the two file paths, which must be distinct
    // files named "emh..." in the temporary folder, gone by now.
    Args FakeEncoderOptions() const {
        // The last two lines are the input and output paths. Each must sit in the test's TMPDIR,
        // start with "emh" and be removed by the time encoding returns, and the two must differ.
        // The options before them are returned for comparison.
        Args args = ReadLines(Path("args.txt"));
        EXPECT_GE(args.size(), 2u);
        // With fewer than two lines, the size check above has already failed; returning here
        // avoids the unsigned underflow of size() - 2.
        if (args.size() < 2) return args;
        for (size_t i = args.size() - 2; i < args.size(); ++i) {
            EXPECT_EQ(fs::path(args[i]).parent_path(), fs::path(TempFolder()));
            EXPECT_TRUE(fs::path(args[i]).filename().string().starts_with("emh")) << args[i];
            EXPECT_FALSE(fs::exists(args[i])) << args[i];
        }
        EXPECT_NE(args[args.size() - 2], args.back());
        args.resize(args.size() - 2);
        return args;
    }

    fs::path m_dir;

private:
    // An absent variable leaves the optional empty, which Restore turns into unsetenv.
    static void Save(const char* name, std::optional<std::string>& value) {
        const char* v = std::getenv(name);
        if (v != nullptr) value = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> m_oldTmp, m_oldPath;
};

TEST(AudioFormat, IsFoundAnywhereInTheNameWithoutRegardToCase) {
    const struct {
        const char* name;
        uint16_t format;
    } cases[] = {
        {"song.mp3", kAudioFormatMp3},
        {"Song.MP3", kAudioFormatMp3},
        {"voice.wav", kAudioFormatWav},
        {"Voice.Wav", kAudioFormatWav},
        {"take.mp3.wav", kAudioFormatMp3},  // ".mp3" is looked for first
        {"take.wav.bak", kAudioFormatWav},
        {"song.ogg", kAudioFormatUnknown},
        {"mp3", kAudioFormatUnknown},
        {"", kAudioFormatUnknown},
    };
    // ".mp3" is searched for before ".wav", anywhere in the name and ignoring case. "mp3" without
    // the dot, and the empty name, are unknown.
    for (const auto& c : cases) EXPECT_EQ(AudioFormatOfName(c.name), c.format) << c.name;
}

// Arguments come in a fixed order: "--mp3input" first for MP3 sources, "-m m" or "-m s" for mono
// or stereo, "-h", the bit rate as given (-1 included), "-s" with the source rate in kHz to three
// decimals, the resample rate, then input and output. A source at 22050 Hz or above resamples to
// 22.05 kHz, and anything lower, 0 included, to 11.025. So 22050 gives 22.05 while 22049 gives
// 11.025.
TEST(EncoderArguments, FollowTheSourceRateAndTheStoredSettings) {
    const struct {
        const char* what;
        EncoderInput input;
        int32_t bitRate;
        bool stereo;
        int32_t rate;
        Args expected;
    } cases[] = {
        {"22050 Hz WAV", EncoderInput::Wav, 32, false, 22050,
         {"-m", "m", "-h", "-b", "32", "-s", "22.050", "--resample", "22.05", "in.wav", "out.mp3"}},
        {"22049 Hz WAV", EncoderInput::Wav, 32, false, 22049,
         {"-m", "m", "-h", "-b", "32", "-s", "22.049", "--resample", "11.025", "in.wav", "out.mp3"}},
        {"16000 Hz WAV", EncoderInput::Wav, 24, false, 16000,
         {"-m", "m", "-h", "-b", "24", "-s", "16.000", "--resample", "11.025", "in.wav", "out.mp3"}},
        {"WAV without a format", EncoderInput::Wav, 24, false, 0,
         {"-m", "m", "-h", "-b", "24", "-s", "0.000", "--resample", "11.025", "in.wav", "out.mp3"}},
        {"44.1 kHz WAV in stereo", EncoderInput::Wav, 64, true, 44100,
         {"-m", "s", "-h", "-b", "64", "-s", "44.100", "--resample", "22.05", "in.wav", "out.mp3"}},
        {"11025 Hz MP3", EncoderInput::Mp3, 16, false, 11025,
         {"--mp3input", "-m", "m", "-h", "-b", "16", "-s", "11.025", "--resample", "11.025",
          "in.wav", "out.mp3"}},
        {"48 kHz MP3, bit rate not set", EncoderInput::Mp3, -1, true, 48000,
         {"--mp3input", "-m", "s", "-h", "-b", "-1", "-s", "48.000", "--resample", "22.05",
          "in.wav", "out.mp3"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncoderArguments(c.input, c.bitRate, c.stereo, c.rate, "in.wav", "out.mp3"), c.expected)
            << c.what;
    }
}

TEST(EncoderArguments, TheSourceRateComesFromTheFormatChunkOrTheFirstFrame) {
    // For WAV the rate comes from the format chunk, for MP3 from the first frame header; data of
    // the other kind gives 0.
    EXPECT_EQ(SourceSampleRate(EncoderInput::Wav, SineWave(22050, 1, 10)), 22050);
    EXPECT_EQ(SourceSampleRate(EncoderInput::Wav, SineWave(16000, 2, 10)), 16000);
    EXPECT_EQ(SourceSampleRate(EncoderInput::Wav, WaveWithoutFormat()), 0);
    EXPECT_EQ(SourceSampleRate(EncoderInput::Wav, Mp3Frames(2)), 0);
    EXPECT_EQ(SourceSampleRate(EncoderInput::Mp3, Mp3Frames(2)), 44100);
    // A rate that a movie cannot carry is still the source's rate.
    EXPECT_EQ(SourceSampleRate(EncoderInput::Mp3, Bytes{0, 0xFF, 0xFB, 0x94, 0x00}), 48000);
    // Sine data is WAV, so read as MP3 it yields no frame and a rate of 0.
    EXPECT_EQ(SourceSampleRate(EncoderInput::Mp3, SineWave(22050, 1, 10)), 0);
}

TEST(EncodeRequest, MinusOneAndZeroMeanTheStoredSettings) {
    CAudioObject sound;
    sound.m_format = kAudioFormatWav;
    sound.m_data = {1, 2, 3};
    sound.m_bitRate = 48;
    sound.m_stereo = 1;

    // -1 for the bit rate and 0 for stereo take the stored 48 and the stored stereo flag.
    auto request = EncodeRequestFor(sound, -1, 0);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->input, EncoderInput::Wav);
    EXPECT_EQ(request->bitRate, 48);
    EXPECT_TRUE(request->stereo);  // 0 cannot force mono on a stereo sound
    // The request refers to the sound's own bytes: same pointer and same size.
    EXPECT_EQ(request->source.data(), sound.m_data.data());
    EXPECT_EQ(request->source.size(), 3u);

    sound.m_stereo = 0;
    sound.m_format = kAudioFormatMp3;
    // 16 overrides the stored bit rate, and 1 forces stereo on a sound stored as mono.
    request = EncodeRequestFor(sound, 16, 1);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->input, EncoderInput::Mp3);
    EXPECT_EQ(request->bitRate, 16);
    EXPECT_TRUE(request->stereo);

    sound.m_format = kAudioFormatUnknown;
    // An unknown format, and the unrecognised value 7, give no request at all.
    EXPECT_FALSE(EncodeRequestFor(sound, -1, 0).has_value());
    sound.m_format = 7;
    EXPECT_FALSE(EncodeRequestFor(sound, -1, 0).has_value());
}

TEST_F(AudioLibraryTest, AddAudioStoresTheFileItsNameAndItsLength) {
    const Bytes wave = SineWave(22050, 1, 300);
    const std::string path = WriteFile("sounds/Tone.WAV", wave);
    CAudioLibrary library;
    // AddAudio returns the id it stored the sound under and keeps the loop flag 1.
    EXPECT_EQ(library.AddAudio(path, 5, 1), 5);
    ASSERT_EQ(library.GetCount(), 1);
    const CAudioObject& sound = *library.GetAt(0);
    EXPECT_EQ(sound.m_id, 5);
    EXPECT_EQ(sound.m_loop, 1);
    EXPECT_EQ(sound.m_format, kAudioFormatWav);
    // The folder keeps a trailing slash, and the file name keeps its letter case.
    EXPECT_EQ(sound.m_folder, Path("sounds") + "/");
    EXPECT_EQ(sound.m_fileName, "Tone.WAV");
    EXPECT_EQ(sound.m_data, wave);
    // 300 ms is the length the sine was made with.
    EXPECT_EQ(sound.m_length, 300);
    // Untouched by adding.
    EXPECT_EQ(sound.m_bitRate, 24);
    EXPECT_EQ(sound.m_stereo, 0);
    EXPECT_EQ(sound.m_sampleRate, 22050);

    // The same name in another folder is the stored sound: nothing is read (the file
    // need not even exist).
    EXPECT_EQ(library.AddAudio(Path("elsewhere/tone.wav"), 9, 0), 5);
    // The match is on the file name alone, ignoring case, and also works with backslash
    // separators. The id 9 and loop 0 passed here are not used.
    EXPECT_EQ(library.AddAudio("C:\\old\\TONE.wav", 9, 0), 5);
    EXPECT_EQ(library.GetCount(), 1);

    // An MP3 of any letter case is MP3, measured by its frames; other names are not
    // measured.
    EXPECT_EQ(library.AddAudio(WriteFile("Song.MP3", Mp3Frames(100)), 6, 0), 6);
    EXPECT_EQ(library.FindAudio(6)->m_format, kAudioFormatMp3);
    // 100 frames of 1152 samples at 44100 Hz last about 2612.2 ms, kept as 2612.
    EXPECT_EQ(library.FindAudio(6)->m_length, 2612);
    // notes.txt holds WAV data, but its name gives it an unknown format, so it is stored with
    // length 0.
    EXPECT_EQ(library.AddAudio(WriteFile("notes.txt", wave), 7, 0), 7);
    EXPECT_EQ(library.FindAudio(7)->m_format, kAudioFormatUnknown);
    EXPECT_EQ(library.FindAudio(7)->m_length, 0);
    EXPECT_EQ(library.GetCount(), 3);
}

TEST_F(AudioLibraryTest, AFileThatCannotBeReadIsReportedAndNotStored) {
    CAudioLibrary library;
    std::vector<std::string> messages;
    const ReportFn report = [&messages](const std::string& m) { messages.push_back(m); };
    // Failure returns -1 and passes one message per file to the report callback. A folder with an
    // MP3 name is reported as access denied, not as missing.
    EXPECT_EQ(library.AddAudio(Path("missing.wav"), 3, 0, report), -1);
    fs::create_directories(m_dir / "folder.mp3");
    EXPECT_EQ(library.AddAudio(Path("folder.mp3"), 3, 0, report), -1);
    EXPECT_EQ(library.GetCount(), 0);
    EXPECT_EQ(messages, (std::vector<std::string>{Path("missing.wav") + " was not found.",
                                                  "Access to " + Path("folder.mp3") + " was denied."}));
}

TEST_F(AudioLibraryTest, EncodingRunsTheEncoderFoundOnThePathWithTheSoundsArguments) {
    InstallFakeEncoder();
    CAudioLibrary library;
    const struct {
        const char* name;
        Bytes data;
        int32_t stereo;
        Args options;
    } cases[] = {
        {"a22050.wav", SineWave(22050, 1, 50), 0,
         {"-m", "m", "-h", "-b", "24", "-s", "22.050", "--resample", "22.05"}},
        {"a16000.wav", SineWave(16000, 1, 50), 0,
         {"-m", "m", "-h", "-b", "24", "-s", "16.000", "--resample", "11.025"}},
        {"noformat.wav", WaveWithoutFormat(), 1,
         {"-m", "s", "-h", "-b", "24", "-s", "0.000", "--resample", "11.025"}},
        {"song.mp3", Mp3Frames(3), 0,
         {"--mp3input", "-m", "m", "-h", "-b", "24", "-s", "44.100", "--resample", "22.05"}},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ids run 1 to 4 with the cases. Stereo is set after adding because AddAudio leaves it
        // 0.
        ASSERT_EQ(library.AddAudio(WriteFile(c.name, c.data), id, 0), id);
        library.FindAudio(id)->m_stereo = c.stereo;
        // out starts non-empty to show that success replaces its contents rather than appending to
        // them.
        Bytes out{9, 9};
        // A bit rate of -1 takes the stored 24. The script's copy of its input is compared with
        // the source below, and TMPDIR must be empty again afterwards.
        EXPECT_EQ(library.GetEncodedAudio(id, out, -1, -1, 0), 1);
        EXPECT_EQ(out, (Bytes{'M', 'P', '3', '!'}));
        EXPECT_EQ(FakeEncoderOptions(), c.options);
        EXPECT_EQ(ReadBytes(Path("input.copy")), c.data);
        EXPECT_TRUE(TempFolderIsEmpty());
        ++id;
    }
    // A bit rate given by the caller overrides the stored one.
    Bytes out;
    // 56 replaces the stored 24. The 8000 passed alongside does not appear in the arguments, which
    // still carry the source's 22.050.
    EXPECT_EQ(library.GetEncodedAudio(1, out, 56, 8000, 0), 1);
    EXPECT_EQ(FakeEncoderOptions(),
              (Args{"-m", "m", "-h", "-b", "56", "-s", "22.050", "--resample", "22.05"}));
}

TEST_F(AudioLibraryTest, UnknownIdsAndFormatsAndEmptyDataDoNotEncode) {
    InstallFakeEncoder();
    CAudioLibrary library;
    ASSERT_EQ(library.AddAudio(WriteFile("notes.txt", SineWave(22050, 1, 20)), 4, 0), 4);
    Bytes out{1, 2, 3};
    // An unknown id returns -1 and leaves out untouched.
    EXPECT_EQ(library.GetEncodedAudio(99, out, -1, -1, 0), -1);
    // An unknown format encodes to nothing and still succeeds.
    EXPECT_EQ(library.GetEncodedAudio(4, out, -1, -1, 0), 1);
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
    // With no args.txt, the encoder never ran.
    EXPECT_FALSE(fs::exists(Path("args.txt")));

    ASSERT_EQ(library.AddAudio(WriteFile("empty.wav", {}), 5, 0), 5);
    // Empty data fails and clears out, again without running the encoder.
    EXPECT_EQ(library.GetEncodedAudio(5, out, -1, -1, 0), -1);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(fs::exists(Path("args.txt")));
}

TEST_F(AudioLibraryTest, AMissingOrFailingEncoderFailsTheEncoding) {
    CAudioLibrary library;
    ASSERT_EQ(library.AddAudio(WriteFile("tone.wav", SineWave(22050, 1, 20)), 4, 0), 4);
    fs::create_directories(m_dir / "nothing");
    ::setenv("PATH", Path("nothing").c_str(), 1);
    // PATH now names an empty folder, so no "lame" is found: GetEncodedAudio fails and clears out,
    // and ExportAudio writes no file.
    Bytes out{1};
    EXPECT_EQ(library.GetEncodedAudio(4, out, -1, -1, 0), -1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(library.ExportAudio(4, Path("out.mp3")), -1);
    EXPECT_FALSE(fs::exists(Path("out.mp3")));

    CMp3EncodeRequest request;
    const Bytes wave = SineWave(22050, 1, 20);
    request.source = wave;
    // An explicit encoder path that does not exist, or a program that exits with failure such as
    // /bin/false, yields no result, and the temporary files are removed either way.
    EXPECT_FALSE(EncodeToMp3(request, {}, Path("nothing/lame")).has_value());
    EXPECT_FALSE(EncodeToMp3(request, {}, "/bin/false").has_value());
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(AudioLibraryTest, TemporaryFilesThatCannotBeMadeAreReported) {
    InstallFakeEncoder();
    ::setenv("TMPDIR", Path("no-such-folder").c_str(), 1);
    // TMPDIR names a missing folder, so the first temporary file cannot be created. The single
    // message names the template path with its XXXXXX, and EncodeToMp3 returns nothing.
    std::vector<std::string> messages;
    CMp3EncodeRequest request;
    const Bytes wave = SineWave(22050, 1, 20);
    request.source = wave;
    EXPECT_FALSE(EncodeToMp3(request, [&messages](const std::string& m) { messages.push_back(m); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Path("no-such-folder") + "/emhXXXXXX was not found.");
}

TEST_F(AudioLibraryTest, ExportWritesTheEncodedBytesToTheFile) {
    InstallFakeEncoder();
    CAudioLibrary library;
    ASSERT_EQ(library.AddAudio(WriteFile("tone.wav", SineWave(44100, 2, 20)), 4, 0), 4);
    // SetBitRate stores 40, which ExportAudio then uses. The 44.1 kHz stereo source gives "-m s"
    // and resamples to 22.05.
    library.SetBitRate(4, 40);
    library.FindAudio(4)->m_stereo = 1;
    EXPECT_EQ(library.ExportAudio(4, Path("tone.mp3")), 1);
    EXPECT_EQ(ReadBytes(Path("tone.mp3")), (Bytes{'M', 'P', '3', '!'}));
    EXPECT_EQ(FakeEncoderOptions(),
              (Args{"-m", "s", "-h", "-b", "40", "-s", "44.100", "--resample", "22.05"}));

    std::vector<std::string> messages;
    // A target in a missing folder is reported as not found. The unknown id 8 fails with no
    // callback given.
    EXPECT_EQ(library.ExportAudio(4, Path("no-folder/tone.mp3"),
                                  [&messages](const std::string& m) { messages.push_back(m); }),
              -1);
    EXPECT_EQ(messages, (std::vector<std::string>{Path("no-folder/tone.mp3") + " was not found."}));
    EXPECT_EQ(library.ExportAudio(8, Path("none.mp3")), -1);
}

TEST_F(AudioLibraryTest, OldProjectWavBlobsAreEncodedInMonoAtTheGivenBitRate) {
    InstallFakeEncoder();
    std::string result = "old";
    // An empty blob fails, clears result and never runs the encoder.
    EXPECT_FALSE(EncodeWavBlobToMp3("", result, 32));
    EXPECT_TRUE(result.empty());
    EXPECT_FALSE(fs::exists(Path("args.txt")));

    const Bytes wave = SineWave(16000, 2, 20);
    const std::string blob(wave.begin(), wave.end());
    // The source is stereo, yet the arguments say "-m m": this path asks for mono, at the bit rate
    // passed in.
    EXPECT_TRUE(EncodeWavBlobToMp3(blob, result, 32));
    EXPECT_EQ(result, "MP3!");
    EXPECT_EQ(FakeEncoderOptions(),
              (Args{"-m", "m", "-h", "-b", "32", "-s", "16.000", "--resample", "11.025"}));
    EXPECT_EQ(ReadBytes(Path("input.copy")), wave);

    // Without a format chunk: rate 0, down to 11.025 kHz; the setting's -1 is passed on.
    const Bytes bare = WaveWithoutFormat();
    EXPECT_TRUE(EncodeWavBlobToMp3(std::string(bare.begin(), bare.end()), result, -1));
    EXPECT_EQ(FakeEncoderOptions(),
              (Args{"-m", "m", "-h", "-b", "-1", "-s", "0.000", "--resample", "11.025"}));
}

// The real encoder: a short sine becomes MP3 at the rate the resample option asks for,
// in mono or stereo, and MP3 encodes again.
TEST_F(AudioLibraryTest, TheEncoderMakesMp3ThatTheSoundDefinitionAccepts) {
    // The test fails, rather than skips, when lame is not on PATH.
    ASSERT_FALSE(FindEncoder().empty()) << "the lame program is needed";
    CAudioLibrary library;
    ASSERT_EQ(library.AddAudio(WriteFile("voice.wav", SineWave(22050, 1, 300)), 1, 0), 1);
    ASSERT_EQ(library.AddAudio(WriteFile("low.wav", SineWave(16000, 1, 300)), 2, 0), 2);
    ASSERT_EQ(library.AddAudio(WriteFile("music.wav", SineWave(44100, 2, 300)), 3, 0), 3);
    library.FindAudio(3)->m_stereo = 1;
    library.SetBitRate(3, 64);

    const struct {
        int32_t id;
        int hertz;
        uint8_t rateCode;
        uint8_t type;
    } cases[] = {{1, 22050, 2, 0}, {2, 11025, 1, 0}, {3, 22050, 2, 1}};
    Bytes voiceMp3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Bytes mp3;
        ASSERT_EQ(library.GetEncodedAudio(c.id, mp3, -1, -1, 0), 1);
        const swf::CMp3Scan scan = swf::ParseMp3(mp3);
        // For voice.wav, 22050 × 3 / 10 = 6615 samples is the smallest count the check below
        // accepts.
        EXPECT_TRUE(scan.ok) << scan.trace;
        EXPECT_EQ(scan.sampleRate, c.hertz);
        EXPECT_EQ(scan.rate, c.rateCode);
        EXPECT_EQ(scan.type, c.type);
        // At least the 300 ms given, plus the encoder's own delay and padding.
        EXPECT_GE(scan.sampleCount, static_cast<uint32_t>(c.hertz * 3 / 10));
        // The encoder's delay and padding put the measured length between the 300 ms given and 450
        // ms.
        const int32_t ms = platform::Mp3LengthMs(mp3);
        EXPECT_GE(ms, 300);
        EXPECT_LE(ms, 450);
        if (c.id == 1) voiceMp3 = mp3;
    }

    // MP3 in: decoded and encoded again.
    ASSERT_EQ(library.AddAudio(WriteFile("voice.mp3", voiceMp3), 4, 0), 4);
    Bytes again;
    // The MP3 source is decoded and encoded again at 16 kbit/s, staying at 22050 Hz, and the
    // temporary folder is left empty.
    ASSERT_EQ(library.GetEncodedAudio(4, again, 16, -1, 0), 1);
    const swf::CMp3Scan scan = swf::ParseMp3(again);
    EXPECT_TRUE(scan.ok) << scan.trace;
    EXPECT_EQ(scan.sampleRate, 22050);
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(AudioLibraryTest, EncodingsMayRunOnSeveralThreadsAtOnce) {
    ASSERT_FALSE(FindEncoder().empty()) << "the lame program is needed";
    // Alternating rates: a result that came from another thread's files shows.
    std::vector<Bytes> sources;
    // 16000 Hz sources come out at 11025 and 44100 Hz ones at 22050, so a thread that read another
    // thread's temporary file would show the wrong rate.
    for (int i = 0; i < 4; ++i) sources.push_back(SineWave(i % 2 ? 44100 : 16000, 1, 200));
    std::vector<std::optional<Bytes>> results(sources.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < sources.size(); ++i) {
        // results is sized before the threads start, and each thread writes only its own element.
        threads.emplace_back([&, i] {
            CMp3EncodeRequest request;
            request.source = sources[i];
            request.bitRate = 32;
            results[i] = EncodeToMp3(request);
        });
    }
    // All threads are joined before any result is read.
    for (std::thread& t : threads) t.join();
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(results[i].has_value());
        EXPECT_EQ(swf::ParseMp3(*results[i]).sampleRate, i % 2 ? 22050 : 11025);
    }
    EXPECT_TRUE(TempFolderIsEmpty());
}

}  // namespace
}  // namespace kino::engine
