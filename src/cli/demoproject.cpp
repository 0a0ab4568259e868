/*
 * Builds the demonstration project in memory. The sunset picture and the chime are computed here,
 * encoded as JPEG and PCM WAVE bytes, and stored with a gold title text in the manager's libraries
 * under newly allocated character ids. Two scenes are then filled with objects that refer to those
 * ids and to the demonstration movie's spinner. Each object sets begin and end values on some of
 * its position, scale, skew, opacity and colour tracks. The next free id is set before the first
 * allocation, so every media id counts up from kFirstFreeId, and the shipped assets go last onto
 * the second scene.
 */
#include "cli/demoproject.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "cli/demomovie.h"
#include "model/movieassets.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"
#include "platform/imagecodec.h"
#include "platform/programfolders.h"
#include "platform/soundfile.h"

namespace kino::cli {

namespace {

// The spinner sprite of the demonstration movie, imported as a graphic.
constexpr int32_t kSpinnerId = 5;
constexpr int32_t kFirstFreeId = 8;

// Size of the generated sunset in pixels; both bitmap objects copy it as their image size.
constexpr int32_t kPictureWidth = 320;
constexpr int32_t kPictureHeight = 200;

// A sunset: a sky from deep blue to orange, a sun, and a dark sea below the horizon.
std::vector<uint8_t> SunsetJpeg() {
    platform::RgbImage image{kPictureWidth, kPictureHeight,
                             std::vector<uint8_t>(size_t{kPictureWidth} * kPictureHeight * 3)};
    // Rows at or below 65 percent of the height are sea: 200 * 0.65 = 130, so rows 130 to 199.
    const double horizon = kPictureHeight * 0.65;
    for (int32_t y = 0; y < kPictureHeight; ++y) {
        for (int32_t x = 0; x < kPictureWidth; ++x) {
            uint8_t* p = &image.pixels[(size_t(y) * kPictureWidth + size_t(x)) * 3];
            // Distance from the sun's centre on the horizon at x 160. The sun branch only runs
            // above the horizon, so just the upper half of a disc of radius 34 shows.
            const double sun = std::hypot(x - kPictureWidth * 0.5, y - horizon);
            if (y >= horizon) {
                // The sun's reflection is a band around x 160 that narrows with depth. It is 30
                // pixels either side at row 130 and 30 - 69 * 0.3 = 9.3 at row 199; inside it red
                // gains 80 and green 48.
                const double glint = std::abs(x - kPictureWidth * 0.5) < 30 - (y - horizon) * 0.3 ? 80 : 0;
                p[0] = static_cast<uint8_t>(20 + glint);
                p[1] = static_cast<uint8_t>(30 + glint * 0.6);
                p[2] = 70;
            } else if (sun < 34) {
                p[0] = 255;
                p[1] = 230;
                p[2] = 120;
            } else {
                const double t = y / horizon;  // 0 at the top, 1 at the horizon
                // The top row gives (40, 40, 120); the last sky row, 129, gives t near 0.99 and
                // about (253, 149, 60), so no channel leaves 0..255.
                p[0] = static_cast<uint8_t>(40 + 215 * t);
                p[1] = static_cast<uint8_t>(40 + 110 * t);
                p[2] = static_cast<uint8_t>(120 - 60 * t);
            }
        }
    }
    // Quality 90; the raw pixels exist only until they are encoded.
    return platform::EncodeJpeg(image, 90);
}

// A bell-like chime: two tones dying away over a second and a half, 22.05 kHz mono.
std::vector<uint8_t> ChimeWave() {
    constexpr uint32_t kRate = 22050;
    // One and a half seconds: 22050 * 3 / 2 = 33075 samples of two bytes each.
    const size_t count = kRate * 3 / 2;
    std::vector<uint8_t> samples(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The 660 Hz and 990 Hz tones weigh 0.6 and 0.3 and fade by e^(-3t), to about 0.011 of
        // their start at the end. The peak of 0.9 * 20000 = 18000 stays inside int16.
        const double v = std::exp(-3.0 * t) * (0.6 * std::sin(2 * std::numbers::pi * 660 * t) +
                                               0.3 * std::sin(2 * std::numbers::pi * 990 * t));
        const auto s = static_cast<int16_t>(v * 20000);
        // Each 16-bit sample is stored low byte first, the byte order of PCM WAVE data.
        samples[i * 2] = static_cast<uint8_t>(s & 0xFF);
        samples[i * 2 + 1] = static_cast<uint8_t>((s >> 8) & 0xFF);
    }
    // One channel, 22050 samples a second, 16 bits a sample.
    return platform::MakePcmWave(1, kRate, 16, samples);
}

// Appends a scene with the given label and length in seconds. Returns the frame the project now
// holds, so the caller can fill it after the unique_ptr has been moved away.
model::CVFBFrame& AddScene(model::CVFBData& project, const char* label, double seconds) {
    auto scene = std::make_unique<model::CVFBFrame>();
    scene->m_label = label;
    scene->m_duration = seconds;
    return *project.GetScene(project.AppendScene(std::move(scene)));
}

template <typename T>
T& Append(model::CVFBFrame& scene, int32_t charId) {
    auto object = std::make_unique<T>();
    object->m_charId = charId;
    T& raw = *object;
    scene.m_objects.push_back(std::move(object));
    return raw;
}

// The program's own control panel, preloader and star graphic, taken from its data folder
// as a user would choose them. Without that folder the demonstration plays as it is.
void AddShippedAssets(model::CVFBData& project, model::CVFBFrame& scene) {
    // Control panel and preloader are chosen by name first and stay chosen even when the star
    // graphic below cannot be imported.
    model::ChooseControlPanel(project, "Blue Buttons");
    model::ChoosePreloader(project, "Loading Bar");
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    // Fills name, width and height from the imported file and returns its character id, or -1 when
    // it cannot be imported; in that case no object is added.
    const int32_t star = project.ImportGraphic(platform::SpriteFolder() + "/Star.swf", name, width, height);
    if (star == -1) return;
    auto& graphic = Append<model::CVFBSpriteObject>(scene, star);
    graphic.m_fileName = name;
    graphic.m_width = width;
    graphic.m_height = height;
    // From the lower left corner to the upper right one, growing and turning.
    graphic.m_posTransition = model::kTransitionLinear;
    // Anchors 0 and 2 are left and bottom, 2 and 0 are right and top, the numbering the project
    // description prints.
    graphic.m_posHorzB = 0;
    graphic.m_posVertB = 2;
    graphic.m_posHorzE = 2;
    graphic.m_posVertE = 0;
    graphic.m_scaleTransition = model::kTransitionLinear;
    graphic.m_scaleHorzB = graphic.m_scaleVertB = 0.5f;
    graphic.m_scaleHorzE = graphic.m_scaleVertE = 1.5f;
    graphic.m_skewTransition = model::kTransitionLinear;
    graphic.m_skewHorzE = graphic.m_skewVertE = -180.0f;
}

}  // namespace

// Imports the demonstration movie before anything else, because the spinner object below refers to
// its character kSpinnerId.
std::unique_ptr<model::CVFBData> BuildDemoProject() {
    auto project = std::make_unique<model::CVFBData>();
    project->m_width = kDemoWidth;
    project->m_height = kDemoHeight;
    project->m_bgColor = 0x00402010;  // dark blue
    project->m_description = "Kinorama demonstration";
    project->m_importedMovies.push_back(BuildDemoMovie());
    engine::CFlashManager& manager = project->m_manager;
    // Must run before the first AllocateCharacterId, which counts up from here.
    manager.SetNextCharacterId(kFirstFreeId);

    // Media: each picture and text takes two ids and keeps the second.
    auto picture = std::make_unique<engine::CImageData>();
    manager.AllocateCharacterId();
    picture->m_id = manager.AllocateCharacterId();
    picture->m_fileName = "sunset.jpg";
    picture->m_jpegData = SunsetJpeg();
    picture->m_pixelWidth = kPictureWidth;
    picture->m_pixelHeight = kPictureHeight;
    const int32_t pictureId = picture->m_id;
    manager.m_imageLibrary.Append(std::move(picture));

    manager.AllocateCharacterId();
    auto title = std::make_unique<engine::CTextObject>(
        static_cast<int16_t>(manager.AllocateCharacterId()), "Kinorama", "Arial", 40, 1, 0);
    const engine::CTextColour gold{255, 200, 40, 255};
    // All three colours get the same gold; the project description reports only the second.
    title->SetColour1(gold);
    title->SetColour2(gold);
    title->SetColour3(gold);
    const int32_t titleId = title->m_id;
    manager.m_textLibrary.AddText(std::move(title));

    auto chime = std::make_unique<engine::CAudioObject>();
    // A sound takes a single id, unlike the picture and the title.
    chime->m_id = static_cast<int16_t>(manager.AllocateCharacterId());
    chime->m_format = engine::kAudioFormatWav;
    chime->m_fileName = "chime.wav";
    chime->m_data = ChimeWave();
    // Length in milliseconds, matching the 1.5 seconds ChimeWave produces.
    chime->m_length = 1500;
    const int32_t chimeId = chime->m_id;
    manager.m_audioLibrary.Append(std::move(chime));

    // Scene 1: the title glides in above the picture, which grows and fades in.
    model::CVFBFrame& welcome = AddScene(*project, "Welcome", 4.0);
    auto& text = Append<model::CVFBTextObject>(welcome, titleId);
    text.m_text = "Kinorama";
    // The title moves in waves from the top left corner to the horizontal centre. It ends at a y
    // of 30, because vertical anchor 3 is the defined one.
    text.m_posTransition = model::kTransitionWaves;
    text.m_posHorzB = 0;
    text.m_posVertB = 0;
    text.m_posHorzE = 1;
    text.m_posVertE = 3;
    text.m_posYE = 30;
    // The chime plays in the first scene; this audio object carries only its file name and no
    // tracks.
    Append<model::CVFBAudioObject>(welcome, chimeId).m_fileName = "chime.wav";
    auto& sunset = Append<model::CVFBBitmapObject>(welcome, pictureId);
    sunset.m_fileName = "sunset.jpg";
    sunset.m_imageWidth = kPictureWidth;
    sunset.m_imageHeight = kPictureHeight;
    // Ends at the centre of the canvas; its begin anchors keep their defaults.
    sunset.m_posHorzE = 1;
    sunset.m_posVertE = 1;
    sunset.m_scaleTransition = model::kTransitionLinear;
    sunset.m_scaleHorzB = sunset.m_scaleVertB = 0.5f;
    sunset.m_scaleHorzE = sunset.m_scaleVertE = 1.0f;
    sunset.m_alphaTransition = model::kTransitionLinear;
    sunset.m_alphaB = 20;
    sunset.m_alphaE = 100;
    // Effects are flags, and any non-zero value turns one on.
    sunset.m_sfxDropShadow = 1;
    auto& spinner = Append<model::CVFBSpriteObject>(welcome, kSpinnerId);
    spinner.m_width = spinner.m_height = 82 * 20;
    // The spinner sits in the bottom right corner and turns through 360 over the scene.
    spinner.m_posHorzB = 2;
    spinner.m_posVertB = 2;
    spinner.m_skewTransition = model::kTransitionLinear;
    spinner.m_skewHorzE = spinner.m_skewVertE = 360.0f;
    // Link type 1 is an address; the _blank target opens it in a new window.
    spinner.m_linkType = 1;
    spinner.m_link = "https://www.example.com/";
    spinner.m_linkTarget = "_blank";

    // Scene 2: the picture turns away, tinted, with its trail, while the title fades.
    model::CVFBFrame& goodbye = AddScene(*project, "Goodbye", 3.0);
    auto& fading = Append<model::CVFBTextObject>(goodbye, titleId);
    fading.m_text = "Kinorama";
    // Starts where the title of the first scene ended, at the defined y of 30, and fades to
    // nothing.
    fading.m_posVertB = 3;
    fading.m_posYB = 30;
    fading.m_alphaTransition = model::kTransitionLinear;
    fading.m_alphaB = 100;
    fading.m_alphaE = 0;
    auto& turning = Append<model::CVFBBitmapObject>(goodbye, pictureId);
    turning.m_fileName = "sunset.jpg";
    turning.m_imageWidth = kPictureWidth;
    turning.m_imageHeight = kPictureHeight;
    turning.m_skewTransition = model::kTransitionZigZag;
    turning.m_skewHorzE = turning.m_skewVertE = 30.0f;
    turning.m_colorTransition = model::kTransitionLinear;
    // The colour add ends at +60 red, -20 green and -40 blue, warming the picture as it turns.
    turning.m_colorAddE = {60, -20, -40};
    turning.m_sfxTrail = 1;

    // The shipped star becomes the last object of the second scene, after the picture.
    AddShippedAssets(*project, goodbye);
    return project;
}

}  // namespace kino::cli
