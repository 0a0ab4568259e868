/*
 * Builds the same media project every run: ten three-second scenes first, then generated pictures
 * and sounds, each added to the manager's image or audio library and placed as an object in one of
 * those scenes. PhotoJpeg and MusicWave seed their XorShift from the index k, so their output
 * depends only on k and the constants here. Each object's m_charId is copied from its library
 * entry's id, which links the two. The scene pointers must be collected before the media loops,
 * which index into them.
 */
#include "mediaproject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/audiolibrary.h"
#include "engine/imagelibrary.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbframe.h"
#include "platform/imagecodec.h"
#include "platform/soundfile.h"

namespace kino::bench {

namespace {

// Export sizes, taken in turn: the common screen sizes, the source's own, one that
// grows, and odd ones that fit no block grid.
constexpr std::pair<int32_t, int32_t> kExportSizes[] = {
    {320, 240}, {640, 480}, {800, 600}, {1024, 768}, {333, 251},
    {517, 389}, {1023, 767}, {160, 120}, {777, 555}, {1280, 960},
};

// bitRate is not used to make the samples; it is only copied into the sound's m_bitRate.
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
    // A zero state stays zero on every Next, so each seed must be nonzero.
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Roughly bell-shaped, -amplitude to amplitude.
    double Noise(double amplitude) {
        // Adding three uniform 16-bit draws gives a sum in 0..196605 that clusters near the
        // middle. Dividing maps it to 0..1, then to -1..1, so an all-zero draw gives -amplitude.
        const double sum = (Next() & 0xFFFF) + (Next() & 0xFFFF) + (Next() & 0xFFFF);
        return (sum / (3.0 * 0xFFFF) * 2.0 - 1.0) * amplitude;
    }
};

// Clamps before rounding, so 300 gives 255, -4 gives 0 and 12.6 gives 13.
uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// A photo-like picture: a sky-to-ground gradient in colours of its own, a few soft
// bright and dark patches, fine ripples like foliage or water, and sensor noise, so that
// its JPEG is as large as a photograph's.
std::vector<uint8_t> PhotoJpeg(int32_t k) {
    platform::RgbImage image{kSourceWidth, kSourceHeight,
                             std::vector<uint8_t>(size_t{kSourceWidth} * kSourceHeight * 3)};
    // Each picture has its own seed, so pictures differ from one another but not between runs.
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
    // (k * 37) % 10 picks 0..9, putting the horizon between 0.4 and 0.67 of the height; k = 1
    // gives 7, so 0.61 × 768 = 468.48.
    const double horizon = kSourceHeight * (0.4 + 0.3 * ((k * 37) % 10) / 10.0);
    const double ripple = 0.02 + 0.01 * (k % 5);
    const double noise = 10.0 + (k % 4) * 4.0;
    for (int32_t y = 0; y < kSourceHeight; ++y) {
        // t reaches 1 at one and a half times the horizon and stays there, so the bottom colour
        // fills the rest; with horizon 468.48 that is from y ≈ 703.
        const double t = std::clamp(y / horizon, 0.0, 1.5) / 1.5;
        for (int32_t x = 0; x < kSourceWidth; ++x) {
            double light = 0;
            for (const Patch& p : patches) {
                // The squared distance over the squared radius makes each patch a Gaussian blob
                // whose gain, 30 to 89, brightens or darkens.
                const double d2 = ((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y)) / (p.r * p.r);
                light += p.gain * std::exp(-d2);
            }
            const double texture = y > horizon ? 18 * std::sin(x * ripple + std::sin(y * 0.05) * 4) *
                                                     std::sin(y * ripple * 1.7)
                                               : 0;
            // Pixels are interleaved RGB, row by row.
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
    // 44.1 kHz for 30 s is 1,323,000 frames; in stereo at two bytes each that is 5,292,000 bytes.
    const size_t frames = size_t{shape.rate} * kSoundSeconds;
    std::vector<uint8_t> samples(frames * shape.channels * 2);
    XorShift rng{0xA5A5A5A5u + static_cast<uint32_t>(k)};
    const double base = 196.0 * (1 + k * 0.25);
    size_t at = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / shape.rate;
        const double step = std::floor(t / 2.0);  // a new chord every two seconds
        // Each chord steps five semitones up, wrapping within an octave: step 1 multiplies base by
        // 2^(5/12).
        const double root = base * std::pow(2.0, std::fmod(step * 5, 12) / 12.0);
        // Every half second the beat starts at 1.0 and decays toward 0.6.
        const double beat = 0.6 + 0.4 * std::exp(-8 * std::fmod(t, 0.5));
        for (uint16_t c = 0; c < shape.channels; ++c) {
            const double phase = c * 0.7;
            double v = 0.35 * std::sin(2 * std::numbers::pi * root * t + phase) +
                       0.25 * std::sin(2 * std::numbers::pi * root * 1.26 * t) +
                       0.2 * std::sin(2 * std::numbers::pi * root * 1.5 * t + 2 * phase) +
                       0.1 * std::sin(2 * std::numbers::pi * root * 4.02 * t);
            v = v * beat * (c == 0 ? 1.0 : 0.85) + rng.Noise(0.03);
            // Clamping to -1..1 and scaling by 26000 keeps every sample inside int16_t.
            const auto s = static_cast<int16_t>(std::clamp(v, -1.0, 1.0) * 26000);
            // Samples are stored low byte first.
            samples[at++] = static_cast<uint8_t>(s & 0xFF);
            samples[at++] = static_cast<uint8_t>((s >> 8) & 0xFF);
        }
    }
    return platform::MakePcmWave(shape.channels, shape.rate, 16, samples);
}

}  // namespace

std::unique_ptr<model::CVFBData> BuildMediaProject() {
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
        // The project owns the scenes; the raw pointers kept here are used only while it is alive.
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
        // Sizes repeat every ten pictures: k = 14 takes index 4, the odd 333 × 251.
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
        // k × 10 / 40 is k / 4, so four pictures go to each scene: 0 to 3 in the first, 36 to 39
        // in the last.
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
        // The length is in milliseconds: 30 s gives 30000.
        sound->m_length = kSoundSeconds * 1000;
        sound->m_stereo = shape.channels == 2 ? 1 : 0;
        sound->m_bitRate = shape.bitRate;
        sound->m_sampleRate = static_cast<int32_t>(shape.rate);
        auto object = std::make_unique<model::CVFBAudioObject>();
        object->m_charId = sound->m_id;
        object->m_fileName = sound->m_fileName;
        // k × 10 / 4 for k = 0..3 gives 0, 2, 5 and 7, so the sounds land in the first, third,
        // sixth and eighth scenes.
        scenes[size_t(k) * kScenes / std::size(kSounds)]->m_objects.push_back(std::move(object));
        manager.m_audioLibrary.Append(std::move(sound));
    }
    return project;
}

}  // namespace kino::bench
