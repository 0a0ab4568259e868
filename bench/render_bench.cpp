// Times the player: a 640 x 480 movie of 10 scenes of 3 seconds, each with a picture, a
// text and an imported graphic (the shipped graphics) whose five tracks all move (Waves,
// Wobble, Zig-Zag, Linear) and which carry every special effect, compiled, loaded and
// played frame by frame; each frame is one tick and one drawing of the whole stage into a
// 640 x 480 picture. Reports the mean and the 99th percentile of the frame times and
// writes the movie to OUTPUT_DIR/render_bench.swf, for timing the same frames in Ruffle
// (bench/ruffle_frame_times.mjs). With --tracks-only the objects move along all their
// tracks but carry no special effect: the effects multiply the drawings of a picture by
// up to a hundred (star burst, blur, pulse and drop shadow nest), and the trail by five.
//
// With --raw FILE the frames are also written to FILE as raw B, G, R, A pixels, so that
// bench/render_video_compare.sh can give ffmpeg exactly the pictures the player drew.
//
// usage: taskset -c 0 render_bench [--tracks-only] [--raw FILE] [OUTPUT_DIR]   (one core, as
// the figures are meant)

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "compiler/compilemovie.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"
#include "platform/imagecodec.h"
#include "platform/programfolders.h"
#include "player/player.h"

using namespace kino;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kScenes = 10;

// A photograph-like picture: soft colour fields and fine stripes, so that its JPEG is of
// realistic size.
std::vector<uint8_t> Picture(int seed) {
    const int w = 480, h = 320;
    platform::RgbImage image{w, h, std::vector<uint8_t>(size_t{w} * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.pixels[(size_t(y) * w + size_t(x)) * 3];
            p[0] = static_cast<uint8_t>(128 + 100 * std::sin((x + seed * 40) / 47.0));
            p[1] = static_cast<uint8_t>(128 + 100 * std::cos((y + seed * 17) / 31.0));
            p[2] = static_cast<uint8_t>(((x ^ y) & 8) != 0 ? 200 : 60);
        }
    return platform::EncodeJpeg(image, 85);
}

bool gSpecialEffects = true;

void AllEffects(model::CVFBObject& o, int scene, uint16_t style) {
    o.m_posTransition = style;
    o.m_posHorzB = scene % 3;
    o.m_posVertB = (scene + 1) % 3;
    o.m_posHorzE = (scene + 2) % 3;
    o.m_posVertE = scene % 3;
    o.m_scaleTransition = model::kTransitionLinear;
    o.m_scaleHorzB = o.m_scaleVertB = 0.6f;
    o.m_scaleHorzE = o.m_scaleVertE = 1.2f;
    o.m_skewTransition = style;
    o.m_skewHorzE = o.m_skewVertE = 90.0f;
    o.m_alphaTransition = model::kTransitionLinear;
    o.m_alphaB = 40;
    o.m_alphaE = 100;
    o.m_colorTransition = model::kTransitionLinear;
    o.m_colorAddE = {40, -20, 10};
    o.m_colorMulE = {90, 100, 80};
    const int32_t on = gSpecialEffects ? 1 : 0;
    o.m_sfxDropShadow = o.m_sfxPulse = o.m_sfxTrail = o.m_sfxBlur = o.m_sfxStarburst = on;
}

std::unique_ptr<model::CVFBData> BuildProject() {
    auto project = std::make_unique<model::CVFBData>();
    project->m_width = kWidth;
    project->m_height = kHeight;
    project->m_bgColor = 0x00402010;
    engine::CFlashManager& manager = project->m_manager;
    const char* graphics[] = {"Star", "Sun", "Arrow", "Balloon", "Heart", "Pinwheel"};
    const uint16_t styles[] = {model::kTransitionWaves, model::kTransitionWobble,
                               model::kTransitionZigZag, model::kTransitionLinear};
    for (int s = 0; s < kScenes; ++s) {
        auto scene = std::make_unique<model::CVFBFrame>();
        scene->m_label = "Scene " + std::to_string(s + 1);
        scene->m_duration = 3.0;
        model::CVFBFrame& frame = *project->GetScene(project->AppendScene(std::move(scene)));

        auto picture = std::make_unique<engine::CImageData>();
        manager.AllocateCharacterId();
        picture->m_id = manager.AllocateCharacterId();
        picture->m_fileName = "picture" + std::to_string(s) + ".jpg";
        picture->m_jpegData = Picture(s);
        picture->m_pixelWidth = 480;
        picture->m_pixelHeight = 320;
        const int32_t pictureId = picture->m_id;
        manager.m_imageLibrary.Append(std::move(picture));
        auto bitmap = std::make_unique<model::CVFBBitmapObject>();
        bitmap->m_charId = pictureId;
        bitmap->m_fileName = "picture" + std::to_string(s) + ".jpg";
        bitmap->m_imageWidth = 480;
        bitmap->m_imageHeight = 320;
        AllEffects(*bitmap, s, styles[s % 4]);
        frame.m_objects.push_back(std::move(bitmap));

        manager.AllocateCharacterId();
        auto title = std::make_unique<engine::CTextObject>(
            static_cast<int16_t>(manager.AllocateCharacterId()), "Scene " + std::to_string(s + 1), "Arial", 48, 1, 0);
        const engine::CTextColour gold{255, 200, 40, 255};
        title->SetColour1(gold);
        title->SetColour2(gold);
        title->SetColour3(gold);
        const int32_t titleId = title->m_id;
        manager.m_textLibrary.AddText(std::move(title));
        auto text = std::make_unique<model::CVFBTextObject>();
        text->m_charId = titleId;
        text->m_text = "Scene " + std::to_string(s + 1);
        AllEffects(*text, s + 1, styles[(s + 1) % 4]);
        frame.m_objects.insert(frame.m_objects.begin(), std::move(text));

        std::string name;
        int32_t width = 0, height = 0;
        const int32_t graphicId = project->ImportGraphic(
            platform::SpriteFolder() + "/" + graphics[s % 6] + ".swf", name, width, height);
        if (graphicId != -1) {
            auto graphic = std::make_unique<model::CVFBSpriteObject>();
            graphic->m_charId = graphicId;
            graphic->m_fileName = name;
            graphic->m_width = width;
            graphic->m_height = height;
            AllEffects(*graphic, s + 2, styles[(s + 2) % 4]);
            frame.m_objects.insert(frame.m_objects.begin(), std::move(graphic));
        }
    }
    return project;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1);
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = ".";
    std::string rawPath;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--tracks-only") gSpecialEffects = false;
        else if (std::string(argv[i]) == "--raw" && i + 1 < argc) rawPath = argv[++i];
        else out = argv[i];
    }
    std::filesystem::create_directories(out);
    const auto project = BuildProject();
    const std::unique_ptr<engine::CMovie> movie = compiler::BuildMovie(*project, 0, compiler::kWholeMovie);
    const std::vector<uint8_t> bytes = movie->WriteSwfToBytes();
    const std::filesystem::path swf =
        out / (gSpecialEffects ? "render_bench.swf" : "render_bench_tracks.swf");
    std::ofstream(swf, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    player::CPlayer player;
    player.UseTickClock(true);
    const auto loadStart = Clock::now();
    if (!player.LoadBytes(bytes)) {
        std::fprintf(stderr, "render_bench: the player refused the movie\n");
        return 1;
    }
    const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    std::vector<double> times;
    std::ofstream raw;
    if (!rawPath.empty()) raw.open(rawPath, std::ios::binary);
    // A shorter run for profiling: RENDER_BENCH_FRAMES=N times the first N frames only.
    const char* limit = std::getenv("RENDER_BENCH_FRAMES");
    const int frames = limit != nullptr ? std::clamp(std::atoi(limit), 1, player.TotalFrames())
                                        : player.TotalFrames();
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass decodes the pictures and builds the outlines; the second is timed.
        player.GotoFrame(0);
        player.Play();
        times.clear();
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            if (i > 0) player.Advance();
            player.Render(picture);
            // The untimed pass writes the pixels: 0xffRRGGBB words are B, G, R, A bytes.
            if (pass == 0 && raw.is_open())
                raw.write(reinterpret_cast<const char*>(picture.constBits()),
                          static_cast<std::streamsize>(picture.sizeInBytes()));
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    double sum = 0;
    for (double t : times) sum += t;
    std::printf("movie: %s, %zu bytes, %d frames at %d x %d\n", swf.c_str(), bytes.size(), frames, kWidth, kHeight);
    std::printf("load: %.1f ms\n", loadMs);
    std::printf("frame (tick + drawing): mean %.2f ms, 99th percentile %.2f ms, max %.2f ms over %zu frames\n",
                sum / static_cast<double>(times.size()), Percentile(times, 0.99),
                *std::max_element(times.begin(), times.end()), times.size());
    return 0;
}
