// Compiles a project rich in media and compares the compile with the encoders working
// alone. The project: 40 photo-like 1024 x 768 pictures exported at sizes from 160 x 120
// to 1280 x 960 (odd ones among them), and four sounds of 30 seconds (22.05 and 44.1 kHz,
// mono and stereo), spread over ten scenes. The whole movie is compiled three times: the
// first with the encode cache cleared, then twice with nothing changed. The floor is the
// same encodes made one after another: each picture re-encoded by libjpeg-turbo at its
// export size and quality, each sound encoded by lame with the request the compile makes.
//
// usage: media_bench   (lame must be beside the program or on PATH)

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "compiler/compilemovie.h"
#include "engine/encodecache.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "platform/imagecodec.h"
#include "platform/soundfile.h"
#include "swf/definebits.h"
#include "swf/definesound.h"

using namespace kino;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int32_t kPictures = 40;
constexpr int32_t kSourceWidth = 1024;
constexpr int32_t kSourceHeight = 768;
constexpr int kScenes = 10;
constexpr uint32_t kSoundSeconds = 30;

// Export sizes, taken in turn: the common screen sizes, the source's own, one that
// grows, and odd ones that fit no block grid.
constexpr std::pair<int32_t, int32_t> kExportSizes[] = {
    {320, 240}, {640, 480}, {800, 600}, {1024, 768}, {333, 251},
    {517, 389}, {1023, 767}, {160, 120}, {777, 555}, {1280, 960},
};

struct SoundShape {
    uint16_t channels;
    uint32_t rate;
    int32_t bitRate;
};
constexpr SoundShape kSounds[] = {
    {1, 22050, 24}, {2, 44100, 48}, {1, 44100, 32}, {2, 22050, 24},
};

// Small and fast noise; the same pictures every run.
struct XorShift {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Roughly bell-shaped, -amplitude to amplitude.
    double Noise(double amplitude) {
        const double sum = (Next() & 0xFFFF) + (Next() & 0xFFFF) + (Next() & 0xFFFF);
        return (sum / (3.0 * 0xFFFF) * 2.0 - 1.0) * amplitude;
    }
};

uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// A photo-like picture: a sky-to-ground gradient in colours of its own, a few soft
// bright and dark patches, fine ripples like foliage or water, and sensor noise, so that
// its JPEG is as large as a photograph's.
std::vector<uint8_t> PhotoJpeg(int32_t k) {
    platform::RgbImage image{kSourceWidth, kSourceHeight,
                             std::vector<uint8_t>(size_t{kSourceWidth} * kSourceHeight * 3)};
    XorShift rng{0x9E3779B9u ^ static_cast<uint32_t>(k * 7919 + 1)};
    const double hue = k * 0.61;
    const double top[3] = {90 + 80 * std::sin(hue), 110 + 70 * std::sin(hue + 2.1),
                           150 + 90 * std::sin(hue + 4.2)};
    const double bottom[3] = {60 + 50 * std::cos(hue), 70 + 60 * std::cos(hue + 1.3),
                              40 + 30 * std::cos(hue + 2.6)};
    struct Patch {
        double x, y, r, gain;
    };
    Patch patches[5];
    for (Patch& p : patches)
        p = {double(rng.Next() % kSourceWidth), double(rng.Next() % kSourceHeight),
             60.0 + rng.Next() % 200, (rng.Next() % 2 ? 1.0 : -1.0) * (30 + rng.Next() % 60)};
    const double horizon = kSourceHeight * (0.4 + 0.3 * ((k * 37) % 10) / 10.0);
    const double ripple = 0.02 + 0.01 * (k % 5);
    const double noise = 10.0 + (k % 4) * 4.0;
    for (int32_t y = 0; y < kSourceHeight; ++y) {
        const double t = std::clamp(y / horizon, 0.0, 1.5) / 1.5;
        for (int32_t x = 0; x < kSourceWidth; ++x) {
            double light = 0;
            for (const Patch& p : patches) {
                const double d2 = ((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y)) / (p.r * p.r);
                light += p.gain * std::exp(-d2);
            }
            const double texture = y > horizon ? 18 * std::sin(x * ripple + std::sin(y * 0.05) * 4) *
                                                     std::sin(y * ripple * 1.7)
                                               : 0;
            uint8_t* px = &image.pixels[(size_t(y) * kSourceWidth + size_t(x)) * 3];
            for (int c = 0; c < 3; ++c)
                px[c] = Clamp8(top[c] * (1 - t) + bottom[c] * t + light + texture +
                               rng.Noise(noise));
        }
    }
    return platform::EncodeJpeg(image, engine::CImageLibrary::kAddQuality);
}

// Music-like sound: a slowly changing chord with a beat and some hiss; the stereo
// channels differ in phase and balance.
std::vector<uint8_t> MusicWave(const SoundShape& shape, int k) {
    const size_t frames = size_t{shape.rate} * kSoundSeconds;
    std::vector<uint8_t> samples(frames * shape.channels * 2);
    XorShift rng{0xA5A5A5A5u + static_cast<uint32_t>(k)};
    const double base = 196.0 * (1 + k * 0.25);
    size_t at = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / shape.rate;
        const double step = std::floor(t / 2.0);  // a new chord every two seconds
        const double root = base * std::pow(2.0, std::fmod(step * 5, 12) / 12.0);
        const double beat = 0.6 + 0.4 * std::exp(-8 * std::fmod(t, 0.5));
        for (uint16_t c = 0; c < shape.channels; ++c) {
            const double phase = c * 0.7;
            double v = 0.35 * std::sin(2 * std::numbers::pi * root * t + phase) +
                       0.25 * std::sin(2 * std::numbers::pi * root * 1.26 * t) +
                       0.2 * std::sin(2 * std::numbers::pi * root * 1.5 * t + 2 * phase) +
                       0.1 * std::sin(2 * std::numbers::pi * root * 4.02 * t);
            v = v * beat * (c == 0 ? 1.0 : 0.85) + rng.Noise(0.03);
            const auto s = static_cast<int16_t>(std::clamp(v, -1.0, 1.0) * 26000);
            samples[at++] = static_cast<uint8_t>(s & 0xFF);
            samples[at++] = static_cast<uint8_t>((s >> 8) & 0xFF);
        }
    }
    return platform::MakePcmWave(shape.channels, shape.rate, 16, samples);
}

std::unique_ptr<model::CVFBData> BuildProject() {
    auto project = std::make_unique<model::CVFBData>();
    project->m_width = 800;
    project->m_height = 600;
    engine::CFlashManager& manager = project->m_manager;
    manager.SetNextCharacterId(1);
    std::vector<model::CVFBFrame*> scenes;
    for (int s = 0; s < kScenes; ++s) {
        auto scene = std::make_unique<model::CVFBFrame>();
        scene->m_duration = 3.0;
        scene->m_label = "Scene " + std::to_string(s + 1);
        scenes.push_back(project->GetScene(project->AppendScene(std::move(scene))));
    }

    // Each picture takes two ids and keeps the second: the bitmap has the first.
    for (int32_t k = 0; k < kPictures; ++k) {
        auto picture = std::make_unique<engine::CImageData>();
        manager.AllocateCharacterId();
        picture->m_id = manager.AllocateCharacterId();
        picture->m_fileName = "photo" + std::to_string(k + 1) + ".jpg";
        picture->m_jpegData = PhotoJpeg(k);
        picture->m_pixelWidth = kSourceWidth;
        picture->m_pixelHeight = kSourceHeight;
        const auto [w, h] = kExportSizes[size_t(k) % std::size(kExportSizes)];
        picture->m_exportWidth = w;
        picture->m_exportHeight = h;
        auto object = std::make_unique<model::CVFBBitmapObject>();
        object->m_charId = picture->m_id;
        object->m_fileName = picture->m_fileName;
        object->m_imageWidth = w;
        object->m_imageHeight = h;
        object->m_alphaTransition = model::kTransitionLinear;
        object->m_alphaB = 0;
        object->m_alphaE = 100;
        scenes[size_t(k) * kScenes / kPictures]->m_objects.push_back(std::move(object));
        manager.m_imageLibrary.Append(std::move(picture));
    }

    for (int k = 0; k < int(std::size(kSounds)); ++k) {
        const SoundShape& shape = kSounds[k];
        auto sound = std::make_unique<engine::CAudioObject>();
        sound->m_id = static_cast<int16_t>(manager.AllocateCharacterId());
        sound->m_format = engine::kAudioFormatWav;
        sound->m_fileName = "music" + std::to_string(k + 1) + ".wav";
        sound->m_data = MusicWave(shape, k);
        sound->m_length = kSoundSeconds * 1000;
        sound->m_stereo = shape.channels == 2 ? 1 : 0;
        sound->m_bitRate = shape.bitRate;
        sound->m_sampleRate = static_cast<int32_t>(shape.rate);
        auto object = std::make_unique<model::CVFBAudioObject>();
        object->m_charId = sound->m_id;
        object->m_fileName = sound->m_fileName;
        scenes[size_t(k) * kScenes / std::size(kSounds)]->m_objects.push_back(std::move(object));
        manager.m_audioLibrary.Append(std::move(sound));
    }
    return project;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Mb(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

struct Compiled {
    double seconds = 0;
    std::unique_ptr<engine::CMovie> movie;
    size_t swfBytes = 0;
};

// The compile run as the editor makes it, up to the bytes of the file.
Compiled Compile(model::CVFBData& project) {
    Compiled run;
    const auto t0 = Clock::now();
    run.movie = compiler::BuildMovie(project, 0, compiler::kWholeMovie);
    run.swfBytes = run.movie->WriteSwfToBytes().size();
    run.seconds = Seconds(Clock::now() - t0);
    return run;
}

}  // namespace

int main() {
    // An empty settings file: no quality or bit rate of the user's overrides the project's.
    std::string settingsPath =
        (std::filesystem::temp_directory_path() / "media_bench_XXXXXX").string();
    const int settingsFd = ::mkstemp(settingsPath.data());
    if (settingsFd < 0) {
        std::fprintf(stderr, "media_bench: cannot make a settings file\n");
        return 1;
    }
    ::close(settingsFd);
    ::setenv("KINORAMA_SETTINGS", settingsPath.c_str(), 1);

    auto project = BuildProject();
    // Other work on the machine takes cores from the parallel encodes; the load shows
    // how far the figures can be trusted.
    double loadBefore[1] = {-1};
    ::getloadavg(loadBefore, 1);
    const auto& images = project->m_manager.m_imageLibrary;
    const auto& sounds = project->m_manager.m_audioLibrary;
    size_t jpegIn = 0, wavIn = 0;
    for (const auto& image : images.m_images) jpegIn += image->m_jpegData.size();
    for (const auto& sound : sounds.m_sounds) wavIn += sound->m_data.size();

    engine::CEncodeCache& cache = engine::CEncodeCache::Shared();
    cache.Clear();
    const size_t missesBefore = cache.Misses();
    Compiled first = Compile(*project);
    const size_t firstMisses = cache.Misses() - missesBefore;
    const size_t hitsBefore = cache.Hits();
    Compiled second = Compile(*project);
    Compiled third = Compile(*project);
    const size_t laterHits = cache.Hits() - hitsBefore;

    // The same encodes one after another, with the values the compile used (it has
    // written the settings' quality into the pictures).
    const auto r0 = Clock::now();
    std::vector<std::vector<uint8_t>> rawJpegs;
    for (const auto& image : images.m_images)
        rawJpegs.push_back(platform::ReencodeJpeg(
            image->m_jpegData, images.GetExportWidth(image->m_id),
            images.GetExportHeight(image->m_id), engine::ResolveExportQuality(image->m_quality)));
    const double rawJpeg = Seconds(Clock::now() - r0);
    const auto r1 = Clock::now();
    size_t rawMp3Bytes = 0;
    for (const auto& sound : sounds.m_sounds) {
        const auto mp3 = engine::EncodeToMp3(*engine::EncodeRequestFor(*sound, -1, 0));
        if (!mp3 || mp3->empty()) {
            std::fprintf(stderr, "media_bench: lame failed on %s\n", sound->m_fileName.c_str());
            std::filesystem::remove(settingsPath);
            return 1;
        }
        rawMp3Bytes += mp3->size();
    }
    const double rawLame = Seconds(Clock::now() - r1);
    std::filesystem::remove(settingsPath);

    // The compile must have done the same work: every picture the same JPEG, every
    // sound encoded.
    size_t jpegOut = 0, mp3Out = 0;
    bool same = first.movie->m_bitmaps.size() == rawJpegs.size() &&
                first.movie->m_sounds.size() == sounds.m_sounds.size();
    for (size_t i = 0; same && i < rawJpegs.size(); ++i) {
        same = !rawJpegs[i].empty() && first.movie->m_bitmaps[i]->m_data == rawJpegs[i];
        jpegOut += rawJpegs[i].size();
    }
    for (const auto& sound : first.movie->m_sounds) {
        same = same && !sound->m_data.empty();
        mp3Out += sound->m_data.size();
    }
    if (!same) {
        std::fprintf(stderr, "media_bench: the compile's media differ from the encoders' own\n");
        return 1;
    }

    const double raw = rawJpeg + rawLame;
    double loadAfter[1] = {-1};
    ::getloadavg(loadAfter, 1);
    std::printf("%d pictures %d x %d (JPEG %.1f MB in, %.1f MB out), %zu sounds of %u s "
                "(WAV %.1f MB in, MP3 %.2f MB out, %.2f MB alone); movie %.1f MB\n",
                kPictures, kSourceWidth, kSourceHeight, Mb(jpegIn), Mb(jpegOut),
                sounds.m_sounds.size(), kSoundSeconds, Mb(wavIn), Mb(mp3Out), Mb(rawMp3Bytes),
                Mb(first.swfBytes));
    std::printf("%u cores, load average %.2f before, %.2f after\n",
                std::thread::hardware_concurrency(), loadBefore[0], loadAfter[0]);
    std::printf("first compile (cache cleared, %zu encodes)  %.3f s\n", firstMisses,
                first.seconds);
    std::printf("raw encodes, one after another          %.3f s (libjpeg-turbo %.3f s, lame %.3f s)\n",
                raw, rawJpeg, rawLame);
    std::printf("first / raw                             %.3f (goal <= 0.7)\n", first.seconds / raw);
    std::printf("second / first                          %.4f (%.4f s; goal <= 0.05)\n",
                second.seconds / first.seconds, second.seconds);
    std::printf("third / first                           %.4f (%.4f s; %zu cache hits in both)\n",
                third.seconds / first.seconds, third.seconds, laterHits);
    return 0;
}
