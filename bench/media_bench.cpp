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

#include "common/mediaproject.h"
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
using bench::kPictures;
using bench::kSoundSeconds;
using bench::kSourceHeight;
using bench::kSourceWidth;
using Clock = std::chrono::steady_clock;

namespace {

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

    auto project = bench::BuildMediaProject();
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
