// Compiles a large project and compares the compile with the floor of writing the same
// bytes from memory with one write; reports the time per placement and the peak
// resident memory against the size of the movie. The project: 100 scenes of 5 seconds,
// each with 20 graphics whose five tracks use Waves, Wobble and Zig-Zag, half of them
// with all five special effects.
//
// usage: compile_bench [OUTPUT_DIR]

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compiler/compilemovie.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "swf/fillstyle.h"
#include "swf/shaperecord.h"

using namespace kino;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kScenes = 100;
constexpr int kObjectsPerScene = 20;
constexpr double kSceneSeconds = 5.0;

// One imported graphic: a filled 50 x 40 pixel rectangle, id 1.
std::unique_ptr<engine::CMovie> ImportedGraphic() {
    auto movie = std::make_unique<engine::CMovie>();
    auto shape = std::make_unique<swf::CDefineShape>();
    shape->m_id = 1;
    shape->m_bounds = {0, 1000, 0, 800};
    shape->m_styles.m_fillStyles.push_back(std::make_unique<swf::CFillStyle>(0xFF0000C8u));
    auto start = std::make_unique<swf::CStyleChangeRecord>();
    start->m_hasFillStyle0 = 1;
    start->m_fillStyle0 = 1;
    shape->m_styles.m_records.push_back(std::move(start));
    for (auto [dx, dy] : {std::pair{1000, 0}, {0, 800}, {-1000, 0}, {0, -800}})
        shape->m_styles.m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(dx, dy));
    movie->m_shapes.push_back(std::move(shape));
    return movie;
}

std::unique_ptr<model::CVFBData> BuildProject() {
    auto project = std::make_unique<model::CVFBData>();
    project->m_width = 640;
    project->m_height = 480;
    project->m_importedMovies.push_back(ImportedGraphic());
    project->m_manager.SetNextCharacterId(2);
    const uint16_t styles[] = {model::kTransitionWaves, model::kTransitionWobble,
                               model::kTransitionZigZag};
    for (int s = 0; s < kScenes; ++s) {
        auto scene = std::make_unique<model::CVFBFrame>();
        scene->m_duration = kSceneSeconds;
        scene->m_label = "Scene " + std::to_string(s + 1);
        for (int i = 0; i < kObjectsPerScene; ++i) {
            auto object = std::make_unique<model::CVFBSpriteObject>();
            object->m_charId = 1;
            object->m_width = 1000;
            object->m_height = 800;
            const int k = s * kObjectsPerScene + i;
            object->m_posTransition = styles[k % 3];
            object->m_scaleTransition = styles[(k + 1) % 3];
            object->m_skewTransition = styles[(k + 2) % 3];
            object->m_alphaTransition = styles[k % 3];
            object->m_colorTransition = styles[(k + 1) % 3];
            object->m_posHorzB = k % 4;
            object->m_posXB = 30;
            object->m_posYB = 40;
            object->m_colorAddE = {40, 0, -40};
            object->m_colorMulE = {80, 100, 120};
            if (i % 2 == 0) {
                object->m_sfxDropShadow = object->m_sfxPulse = object->m_sfxTrail = 1;
                object->m_sfxBlur = object->m_sfxStarburst = 1;
            }
            scene->m_objects.push_back(std::move(object));
        }
        project->AppendScene(std::move(scene));
    }
    return project;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

size_t CountPlacements(const engine::CMovie& movie) {
    size_t n = 0;
    for (const auto& frame : movie.m_frames) n += frame->m_places.size();
    for (const auto& sprite : movie.m_sprites)
        for (const auto& frame : sprite->m_frames) n += frame->m_places.size();
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    const std::string out = (dir / "compile_bench.swf").string();
    const std::string floorOut = (dir / "compile_bench_floor.swf").string();

    // The compile reads the user's compression settings; a benchmark must not.
    const std::string settings = (dir / "compile_bench_settings.ini").string();
    setenv("KINORAMA_SETTINGS", settings.c_str(), 1);
    auto project = BuildProject();

    // The compile run as the editor makes it: project to file; the best of three, since
    // one run on a busy machine says little.
    double compile = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto t0 = Clock::now();
        if (!compiler::WriteMovie(*project, out, 0, compiler::kWholeMovie)) {
            std::fprintf(stderr, "compile_bench: cannot write %s\n", out.c_str());
            return 1;
        }
        compile = std::min(compile, Seconds(Clock::now() - t0));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;

    // The placements, counted on a second compile of the same project.
    const size_t placements =
        CountPlacements(*compiler::BuildMovie(*project, 0, compiler::kWholeMovie));

    // The floor: the same bytes, already in memory, in one write.
    std::vector<uint8_t> bytes(std::filesystem::file_size(out));
    {
        FILE* f = std::fopen(out.c_str(), "rb");
        if (f == nullptr || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) return 1;
        std::fclose(f);
    }
    double floor = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto t1 = Clock::now();
        const int fd = ::open(floorOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            return 1;
        ::close(fd);
        floor = std::min(floor, Seconds(Clock::now() - t1));
    }

    const double outMb = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    std::printf("scenes %d x %d objects, %zu placements, movie %.2f MB\n", kScenes,
                kObjectsPerScene, placements, outMb);
    std::printf("compile run %.3f s, one write of its bytes %.4f s (best of 3 and 5), ratio %.0f\n", compile, floor,
                compile / floor);
    std::printf("compile time per placement %.2f us\n", compile * 1e6 / static_cast<double>(placements));
    std::printf("peak resident memory %.1f MB = %.2f x movie size (goal: under 3 x %.1f + 32 = %.1f MB)\n",
                peakMb, peakMb / outMb, outMb, 3 * outMb + 32);
    std::filesystem::remove(out);
    std::filesystem::remove(floorOut);
    return 0;
}
