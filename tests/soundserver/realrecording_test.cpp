// A real recording: inside the sound server that run.sh starts (a null sink whose monitor is
// the default input), a tone is played into the sink while the audio page of the main
// window records from the default input through Qt Multimedia. The wave the page adds to
// the project's library must hold that tone, and so must the MP3 made of it for a movie.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/propertiesaudiopage.h"
#include "appwindow.h"
#include "engine/audiolibrary.h"
#include "model/vfbaudioobject.h"
#include "platform/soundfile.h"
#include "player/pcmresampler.h"
#include "player/pcmsound.h"
#include "player/soundmp3decoder.h"
#include "recorder/core/workingsoundfile.h"

namespace kino::test {
namespace {

constexpr double kTone = 440.0;
constexpr uint32_t kRate = 44100;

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
// as the loudest, and its frequency from the first and last rising crossing in it.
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
    // A crossing counts once the wave has gone a tenth of the peak below zero and then
    // as far above it, so that coding noise around zero adds none.
    const double band = heard.peak * 0.1;
    size_t first = 0;
    size_t last = 0;
    size_t count = 0;
    bool below = false;
    for (size_t i = from; i < to; ++i) {
        if (samples[i] < -band) {
            below = true;
        } else if (below && samples[i] > band) {
            below = false;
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

// The audio object page in the main window, recording through the system's device.
class RealRecordingTest : public app::test::MainWindowTest {
protected:
    template <class T>
    T& Find(QWidget& page, const char* name) {
        T* widget = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    void Press(QWidget& page, const char* name) {
        QTest::mouseClick(&Find<QAbstractButton>(page, name), Qt::LeftButton);
    }
};

TEST_F(RealRecordingTest, TheAudioPageRecordsTheTonePlayedIntoTheServerAndAddsItToTheLibrary) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "run through run.sh";
    const std::optional<std::string> toneFile = recorder::CreateWorkingSoundFile("wav", ToneWave(kTone, 10.0));
    ASSERT_TRUE(toneFile);

    Click("AddAudio");
    auto& page = dynamic_cast<app::CPropertiesAudioPage&>(*View().AudioPage());
    QProcess player;
    player.start("paplay", {"--device=kinotone", QString::fromStdString(*toneFile)});
    ASSERT_TRUE(player.waitForStarted(5000));
    Press(page, "Record");
    ASSERT_TRUE(prompts_.told.empty()) << prompts_.told.front().text;
    // Four seconds while the tone plays. A null sink's monitor starts delivering about
    // two seconds late (its block time), which the recording cannot hold.
    QTest::qWait(4000);
    Press(page, "Stop");
    player.kill();
    player.waitForFinished(5000);
    ASSERT_TRUE(page.ApplyButton()->isEnabled());
    QTest::mouseClick(page.ApplyButton(), Qt::LeftButton);
    EXPECT_TRUE(prompts_.told.empty()) << prompts_.told.front().text;

    // The library holds the recorded wave under the object's identifier.
    model::CVFBData& project = window_->Session().Project();
    const auto& sound = dynamic_cast<const model::CVFBAudioObject&>(*project.GetScene(0)->GetObject(0));
    const engine::CAudioLibrary& library = project.m_manager.GetAudioLibrary();
    const engine::CAudioObject* entry = library.FindAudio(sound.m_charId);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_format, engine::kAudioFormatWav);
    uint32_t rate = 0;
    const std::vector<int16_t> recorded = MonoSamplesOfWave(entry->m_data, rate);
    ASSERT_EQ(rate, kRate);
    const Heard inWave = Listen(recorded, rate);
    EXPECT_GT(inWave.peak, 2000) << "the tone did not reach the recording";
    EXPECT_GE(inWave.seconds, 1.5);
    EXPECT_NEAR(inWave.frequency, kTone, kTone * 0.01);

    // And makes the movie's MP3 of it.
    std::vector<uint8_t> mp3;
    ASSERT_EQ(library.GetEncodedAudio(sound.m_charId, mp3, -1, 0, 0), 1);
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
    std::printf("recorded %.2f s: %.2f Hz for %.2f s; in its MP3 (%zu bytes) %.2f Hz for %.2f s\n",
                double(recorded.size()) / rate, inWave.frequency, inWave.seconds, mp3.size(), inMp3.frequency,
                inMp3.seconds);
    std::remove(toneFile->c_str());
}

}  // namespace
}  // namespace kino::test

// The test's own main: once the results are out, the process ends without running the
// destructors of static objects. Qt's sound engine outlives the test's application
// object, and libpulse's main loop can abort while being torn down at that point.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(result);
}
