// Publishing to the hard drive against the compile alone, on the media benchmark's project
// (common/mediaproject.h). With the encode cache cleared each time: the compile run writing
// the movie file (WriteMovie), then a whole publication (page, movie, projector, Ruffle
// copy) into a fresh folder; then both again three times with the cache warm, medians. A
// publication should add only file copies to the compile: goal publication / compile <= 1.1
// with the cache cleared. The program folder is the build's data folder (its FLTemp.htm,
// FlashPla and ruffle/), so build everything first.
//
// usage: publish_bench   (lame must be beside the program or on PATH)

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/mediaproject.h"
#include "compiler/compilemovie.h"
#include "engine/encodecache.h"
#include "platform/programfolders.h"
#include "publish/publishtodisk.h"

using namespace kino;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double TimeCompile(model::CVFBData& project, const fs::path& out) {
    const auto t0 = Clock::now();
    const bool written =
        compiler::WriteMovie(project, out.string(), 0, compiler::kWholeMovie);
    const double seconds = Seconds(Clock::now() - t0);
    return written ? seconds : -1;
}

double TimePublish(model::CVFBData& project, const fs::path& folder) {
    fs::remove_all(folder);
    const publish::FolderChoice chosen = [&folder](const std::string&) {
        return std::optional<std::string>(folder.string());
    };
    publish::CPublishSink sink;
    sink.message = [](const publish::PublishMessage& box) {
        std::fprintf(stderr, "publish_bench: %s\n", box.text.c_str());
    };
    const compiler::CCompileCancel never;
    const auto t0 = Clock::now();
    const publish::DiskPublication result =
        publish::PublishToDisk(project, "Media.krm", chosen, sink, never);
    const double seconds = Seconds(Clock::now() - t0);
    return result.outcome == publish::DiskOutcome::Complete ? seconds : -1;
}

}  // namespace

int main() {
    const fs::path scratch = fs::temp_directory_path() / ("publish_bench_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    // An empty settings file: the program folder is the build's data folder, and no
    // quality or bit rate of the user's overrides the project's.
    ::setenv("KINORAMA_SETTINGS", (scratch / "settings.ini").c_str(), 1);
    std::printf("program folder %s\n", platform::ProgramPath().c_str());

    auto project = bench::BuildMediaProject();
    engine::CEncodeCache& cache = engine::CEncodeCache::Shared();
    cache.Clear();
    const double coldCompile = TimeCompile(*project, scratch / "movie.swf");
    cache.Clear();
    const double coldPublish = TimePublish(*project, scratch / "site");
    std::vector<double> warmCompile, warmPublish;
    for (int i = 0; i < 3; ++i) {
        warmCompile.push_back(TimeCompile(*project, scratch / "movie.swf"));
        warmPublish.push_back(TimePublish(*project, scratch / "site"));
    }
    const bool failed = coldCompile < 0 || coldPublish < 0 ||
                        std::min(*std::min_element(warmCompile.begin(), warmCompile.end()),
                                 *std::min_element(warmPublish.begin(), warmPublish.end())) < 0;
    uintmax_t published = 0;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(scratch / "site", error))
        if (entry.is_regular_file()) published += entry.file_size();
    const uintmax_t movie = fs::file_size(scratch / "movie.swf", error);
    fs::remove_all(scratch);
    if (failed) {
        std::fprintf(stderr, "publish_bench: a compile or publication failed\n");
        return 1;
    }
    std::printf("movie %.1f MB, published folder %.1f MB\n", static_cast<double>(movie) / 1048576.0,
                static_cast<double>(published) / 1048576.0);
    std::printf("cache cleared: compile %.3f s, publication %.3f s, publication / compile %.3f "
                "(goal <= 1.1)\n",
                coldCompile, coldPublish, coldPublish / coldCompile);
    const double c = Median(warmCompile), p = Median(warmPublish);
    std::printf("cache warm:    compile %.3f s, publication %.3f s, publication / compile %.3f\n",
                c, p, p / c);
    return 0;
}
