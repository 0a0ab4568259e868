// A real recording: inside the sound server that run.sh starts (a null sink whose monitor is
// the default input), a tone is played into the sink while the recorder records from the
// default input through Qt Multimedia. The saved wave file must hold that tone, and so must
// the MP3 the audio library makes of it for a movie.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/audiolibrary.h"
#include "platform/soundfile.h"
#include "player/pcmresampler.h"
#include "player/pcmsound.h"
#include "player/soundmp3decoder.h"
#include "recorder/core/waverecorder.h"
#include "recorder/core/workingsoundfile.h"
#include "recorder/qtaudiodevice.h"

namespace kino::test {
namespace {

constexpr double kTone = 440.0;
constexpr uint32_t kRate = 44100;

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "soundserver_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A mono 16-bit sine at half of full scale.
std::vector<uint8_t> ToneWave(double frequency, double seconds) {
    const auto count = static_cast<size_t>(seconds * kRate);
    std::vector<uint8_t> samples;
    samples.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const auto value = static_cast<int16_t>(
            std::lround(16000.0 * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kRate)));
        samples.push_back(static_cast<uint8_t>(value & 0xFF));
        samples.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    return platform::MakePcmWave(1, kRate, 16, samples);
}

// The tone in one channel: the longest stretch of 10 ms windows at least a quarter as loud
// as the loudest, and its frequency from the first and last rising zero crossing in it.
struct Heard {
    double frequency = 0;
    double seconds = 0;  // how long the tone was heard without a break
    double peak = 0;
};

Heard Listen(const std::vector<int16_t>& samples, uint32_t rate) {
    const size_t window = rate / 100;
    std::vector<double> loudness;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += double(samples[i]) * samples[i];
        loudness.push_back(std::sqrt(sum / double(window)));
    }
    Heard heard;
    for (double value : loudness) heard.peak = std::max(heard.peak, value);
    size_t bestStart = 0;
    size_t bestLength = 0;
    for (size_t w = 0; w < loudness.size();) {
        if (loudness[w] < heard.peak / 4) {
            ++w;
            continue;
        }
        size_t end = w;
        while (end < loudness.size() && loudness[end] >= heard.peak / 4) ++end;
        if (end - w > bestLength) {
            bestStart = w;
            bestLength = end - w;
        }
        w = end;
    }
    if (bestLength < 2) return heard;
    const size_t from = bestStart * window;
    const size_t to = (bestStart + bestLength) * window;
    heard.seconds = double(to - from) / rate;
    size_t first = 0;
    size_t last = 0;
    size_t count = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (count == 0) first = i;
            last = i;
            ++count;
        }
    }
    if (count > 1) heard.frequency = double(count - 1) * rate / double(last - first);
    return heard;
}

std::vector<int16_t> MonoSamplesOfWave(const std::vector<uint8_t>& bytes, uint32_t& rate) {
    const std::optional<platform::CWaveInfo> info = platform::ReadWaveInfo(bytes);
    std::vector<int16_t> samples;
    if (!info || !info->format || info->format->bitsPerSample != 16 || info->format->channels == 0) return samples;
    rate = info->format->samplesPerSec;
    const size_t frame = info->format->blockAlign;
    for (size_t at = info->dataOffset; at + frame <= info->dataOffset + info->dataSize; at += frame)
        samples.push_back(static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8));
    return samples;
}

TEST(RealRecordingTest, TheRecordedWaveAndItsMp3HoldTheTonePlayedIntoTheServer) {
    EnsureApplication();
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "run through run.sh";

    const std::optional<std::string> toneFile = recorder::CreateWorkingSoundFile("wav", ToneWave(kTone, 10.0));
    const std::optional<std::string> working = recorder::CreateWorkingWaveFile();
    ASSERT_TRUE(toneFile && working);

    std::vector<std::string> failures;
    recorder::CQtAudioDevice device;
    {
        recorder::CWaveRecorder wave(device, *working, [&](const std::string& m) { failures.push_back(m); });
        QProcess player;
        player.start("paplay", {"--device=kinotone", QString::fromStdString(*toneFile)});
        ASSERT_TRUE(player.waitForStarted(5000));
        ASSERT_TRUE(wave.Record()) << (failures.empty() ? "" : failures.front());
        // Four seconds while the tone plays. A null sink's monitor starts delivering
        // about two seconds late (its block time), which the recording cannot hold.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 4000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_GE(wave.Length(), 1500);
        wave.Stop();
        EXPECT_TRUE(wave.Save());
        player.kill();
        player.waitForFinished(5000);
    }
    EXPECT_TRUE(failures.empty()) << failures.front();

    uint32_t rate = 0;
    const std::vector<int16_t> recorded = MonoSamplesOfWave(ReadAll(*working), rate);
    ASSERT_EQ(rate, kRate);
    const Heard inWave = Listen(recorded, rate);
    EXPECT_GT(inWave.peak, 2000) << "the tone did not reach the recording";
    EXPECT_GE(inWave.seconds, 1.5);
    EXPECT_NEAR(inWave.frequency, kTone, kTone * 0.01);

    // The audio library keeps the wave and makes the movie's MP3 of it.
    engine::CAudioLibrary library;
    ASSERT_EQ(library.AddAudio(*working, 7, 0), 7);
    std::vector<uint8_t> mp3;
    ASSERT_EQ(library.GetEncodedAudio(7, mp3, -1, 0, 0), 1);
    ASSERT_GT(mp3.size(), 4u);
    EXPECT_GT(platform::Mp3LengthMs(mp3), 1500);
    player::CSoundMp3Decoder decoder;
    player::CPcmResampler resampler;
    std::vector<int16_t> stereo;
    decoder.Feed(mp3, resampler, stereo, 60 * player::kMixRate);
    std::vector<int16_t> left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    const Heard inMp3 = Listen(left, player::kMixRate);
    EXPECT_GE(inMp3.seconds, 1.5);
    EXPECT_NEAR(inMp3.frequency, kTone, kTone * 0.01);
    std::printf("recorded %lld ms: %.2f Hz for %.2f s; in its MP3 %.2f Hz for %.2f s\n",
                static_cast<long long>(platform::WaveLengthMs(*platform::ReadWaveInfo(ReadAll(*working)))),
                inWave.frequency, inWave.seconds, inMp3.frequency, inMp3.seconds);

    std::remove(toneFile->c_str());
    std::remove(working->c_str());
}

}  // namespace
}  // namespace kino::test
