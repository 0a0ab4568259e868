// Writes a large movie and compares the time with a plain copy of a file of the same
// size, and reports the peak resident memory. The movie: 5,000 frames, 50,000
// PlaceObject2 records and 20 MB of JPEG payload in 200 bitmaps. Payloads travel as
// chunks from the model to the file, so the peak stays near the payload size.
//
// usage: swf_write_bench [OUTPUT_DIR]

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/movie.h"
#include "swf/fillstyle.h"
#include "swf/placeobject.h"
#include "swf/removeobject.h"
#include "swf/shaperecord.h"

using namespace kino::swf;
using kino::engine::CMovie;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBitmaps = 200;
constexpr int kBitmapBytes = 100 * 1000;  // 200 x 100 kB = 20 MB
constexpr int kFrames = 5000;
constexpr int kPlacesPerFrame = 10;

void BuildMovie(CMovie& movie) {
    movie.m_width = 640;
    movie.m_height = 480;
    uint32_t seed = 12345;
    for (int i = 0; i < kBitmaps; ++i) {
        auto bits = std::make_unique<CDefineBits>(uint8_t{2}, 0);
        bits->m_id = static_cast<int16_t>(1 + 2 * i);
        bits->m_data.resize(kBitmapBytes);
        for (auto& b : bits->m_data) {
            seed = seed * 1103515245u + 12345u;
            b = static_cast<uint8_t>(seed >> 24);
        }
        movie.m_bitmaps.push_back(std::move(bits));

        auto shape = std::make_unique<CDefineShape>();
        shape->m_id = static_cast<int16_t>(2 + 2 * i);
        shape->m_bounds = {0, 2000, 0, 2000};
        auto fill = std::make_unique<CFillStyle>();
        fill->m_type = kFillClippedBitmap;
        fill->m_bitmapId = static_cast<int16_t>(1 + 2 * i);
        shape->m_styles.m_fillStyles.push_back(std::move(fill));
        auto start = std::make_unique<CStyleChangeRecord>();
        start->m_hasFillStyle0 = 1;
        start->m_fillStyle0 = 1;
        shape->m_styles.m_records.push_back(std::move(start));
        for (auto [dx, dy] : {std::pair{2000, 0}, {0, 2000}, {-2000, 0}, {0, -2000}})
            shape->m_styles.m_records.push_back(std::make_unique<CStraightEdgeRecord>(dx, dy));
        shape->m_styles.m_records.push_back(std::make_unique<CShapeRecord>());
        movie.m_shapes.push_back(std::move(shape));
    }
    // Every 25 frames ten new pictures come in; in between they move and fade.
    for (int f = 0; f < kFrames; ++f) {
        auto frame = std::make_unique<CFrame>();
        const bool fresh = f % 25 == 0;
        for (int d = 0; d < kPlacesPerFrame; ++d) {
            auto place = std::make_unique<CPlaceObject>();
            place->m_depth = static_cast<int16_t>(30 + d);
            if (fresh) {
                if (f > 0) frame->m_removes.push_back(std::make_unique<CRemoveObject>(place->m_depth, 2, 0));
                place->m_hasCharacter = 1;
                place->m_characterId = static_cast<int16_t>(2 + 2 * ((f / 25 * kPlacesPerFrame + d) % kBitmaps));
            } else {
                place->m_move = 1;
            }
            place->m_hasMatrix = 1;
            place->m_matrix.m_hasScale = 1;
            place->m_matrix.m_scaleX = 0x8000 + f * 7;
            place->m_matrix.m_scaleY = 0x8000 + f * 5;
            place->m_matrix.m_translateX = (f * 13 + d * 400) % 12800;
            place->m_matrix.m_translateY = (f * 11 + d * 300) % 9600;
            place->m_hasCxform = 1;
            place->m_cxform.m_hasMult = 1;
            place->m_cxform.m_multA = 256 - (f % 25) * 8;
            frame->m_places.push_back(std::move(place));
        }
        movie.m_frames.push_back(std::move(frame));
    }
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// A plain user-space copy through a 1 MB buffer, the floor a movie write is held to.
double CopySeconds(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto start = Clock::now();
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (in == nullptr || out == nullptr) return -1;
    std::vector<char> buffer(1 << 20);
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) std::fwrite(buffer.data(), 1, n, out);
    std::fclose(in);
    std::fclose(out);
    return Seconds(start);
}

// Peak resident set size in MB (10^6 bytes), like the payload figure.
double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    const auto movieFile = dir / "kinorama_bench.swf";
    const auto copyFile = dir / "kinorama_bench_copy.swf";

    CMovie movie;
    BuildMovie(movie);
    const double modelMb = PeakRssMb();

    // The first write of a process pays for fresh heap and file pages; the median of
    // a few rounds, each a write followed by a copy, compares like with like.
    constexpr int kRounds = 5;
    std::vector<double> writes, copies;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        if (!movie.WriteSwf(movieFile.string())) {
            std::fprintf(stderr, "could not write %s\n", movieFile.c_str());
            return 1;
        }
        writes.push_back(Seconds(start));
        copies.push_back(CopySeconds(movieFile, copyFile));
        std::filesystem::remove(copyFile);
    }
    const double firstWrite = writes.front();
    std::sort(writes.begin(), writes.end());
    std::sort(copies.begin(), copies.end());
    const double writeSeconds = writes[kRounds / 2];
    const double copySeconds = copies[kRounds / 2];
    const double peakMb = PeakRssMb();
    const auto size = std::filesystem::file_size(movieFile);

    const double payloadMb = kBitmaps * double(kBitmapBytes) / 1e6;
    std::printf("movie: %d frames, %d PlaceObject2, %.1f MB JPEG payload, file %.1f MB\n", kFrames,
                kFrames * kPlacesPerFrame, payloadMb, double(size) / 1e6);
    std::printf("median of %d: write %.3f s, copy %.3f s, ratio %.2f (goal < 3); first write %.3f s\n",
                kRounds, writeSeconds, copySeconds, writeSeconds / copySeconds, firstWrite);
    std::printf("peak RSS %.1f MB (model built: %.1f MB), peak - payload = %.1f MB (goal < 32)\n",
                peakMb, modelMb, peakMb - payloadMb);
    std::filesystem::remove(movieFile);
    std::filesystem::remove(copyFile);
    return 0;
}
