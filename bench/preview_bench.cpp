// Times the edit-to-preview path of the editor: from applying the scene page (a new
// duration) to the preview's first frame of the scene drawn. The scene is 640 x 480 and
// holds 10 objects added through the editing session as the user adds them: four
// pictures (JPEG files), five texts and a shipped graphic. One compile warms the
// encode cache first, as the preview at the project's opening does; then 20 times: the
// page's apply, the compile of the scene alone into a temporary SWF file, the player's
// load of that file and the drawing of its first frame into a picture of the canvas size.
// Prints the median of each part and of the whole.
//
// usage: preview_bench [RUNS [PNG]]   (20 runs by default; PNG receives the last first frame)

#include <QImage>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "compiler/compilemovie.h"
#include "editing/editorsession.h"
#include "platform/imagecodec.h"
#include "platform/programfolders.h"
#include "player/player.h"

using namespace kino;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 640, kHeight = 480;

// A photograph-like picture, so that its JPEG and its decoding are of realistic size.
void WritePicture(const std::string& path, int seed) {
    const int w = 320, h = 240;
    platform::RgbImage image{w, h, std::vector<uint8_t>(size_t{w} * h * 3)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.pixels[(size_t(y) * w + size_t(x)) * 3];
            p[0] = static_cast<uint8_t>(128 + 100 * std::sin((x + seed * 40) / 37.0));
            p[1] = static_cast<uint8_t>(128 + 100 * std::cos((y + seed * 17) / 29.0));
            p[2] = static_cast<uint8_t>(((x ^ y) & 8) != 0 ? 200 : 60);
        }
    const std::vector<uint8_t> jpeg = platform::EncodeJpeg(image, 85);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("preview_bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The session remembers the last picture in the settings: keep them away from the user's.
    ::setenv("KINORAMA_SETTINGS", (dir / "settings.ini").c_str(), 1);

    editing::CEditorSession session([](const std::string& message) {
        std::fprintf(stderr, "preview_bench: %s\n", message.c_str());
    });
    session.Project().m_width = kWidth;
    session.Project().m_height = kHeight;
    session.Select(0);
    session.AddSprite(platform::SpriteFolder() + "/Star.swf");
    for (int i = 0; i < 5; ++i) {
        session.Select(0);
        session.AddText();
        session.RenameText(0, 0, "Caption number " + std::to_string(i + 1));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string path = (dir / ("photo" + std::to_string(i) + ".jpg")).string();
        WritePicture(path, i);
        session.Select(0);
        session.AddImage(path);
    }
    const int objects = session.Project().GetScene(0)->GetObjectCount();
    if (objects != 10) {
        std::fprintf(stderr, "preview_bench: the scene holds %d objects, not 10 (no shipped graphic?)\n", objects);
        return 1;
    }

    // Spread over the canvas as a user places them (the object pages' alignments), so
    // that every object is drawn.
    model::CVFBFrame& scene = *session.Project().GetScene(0);
    for (int i = 0; i < objects; ++i) {
        model::CVFBObject& object = *scene.GetObject(i);
        object.m_posHorzB = object.m_posHorzE = i % 3;
        object.m_posVertB = object.m_posVertE = (i / 3) % 3;
    }

    const std::string swf = (dir / "preview.swf").string();
    compiler::WriteMovie(session.Project(), swf, 0, 0);  // warms the encode cache

    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    std::vector<double> apply, compile, load, render, total;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        session.Select(0);
        session.ApplyScenePage(session.Project().GetScene(0)->m_label, i % 2 == 0 ? 6.0 : 5.0);
        const auto t1 = Clock::now();
        compiler::WriteMovie(session.Project(), swf, 0, 0);
        const auto t2 = Clock::now();
        player::CPlayer player;
        if (!player.LoadFile(swf)) {
            std::fprintf(stderr, "preview_bench: the player refused the movie\n");
            return 1;
        }
        const auto t3 = Clock::now();
        player.Render(picture);
        const auto t4 = Clock::now();
        apply.push_back(Ms(t1 - t0));
        compile.push_back(Ms(t2 - t1));
        load.push_back(Ms(t3 - t2));
        render.push_back(Ms(t4 - t3));
        total.push_back(Ms(t4 - t0));
    }
    if (argc > 2) picture.save(QString::fromLocal8Bit(argv[2]));
    std::printf("scene of %d objects at %d x %d, %ju bytes of SWF, %d runs\n", objects, kWidth, kHeight,
                static_cast<uintmax_t>(std::filesystem::file_size(swf)), runs);
    std::printf("edit to first frame: median %.1f ms (min %.1f, max %.1f)\n", Median(total),
                *std::min_element(total.begin(), total.end()), *std::max_element(total.begin(), total.end()));
    std::printf("  apply %.2f ms, compile %.1f ms, load %.1f ms, first render %.1f ms (medians)\n", Median(apply),
                Median(compile), Median(load), Median(render));
    std::filesystem::remove_all(dir);
    return 0;
}
