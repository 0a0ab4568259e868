// The throughput of encoding a movie for the hosting service's publish request, against a
// plain memory copy of the same bytes: a 64 MB movie of random bytes, best of seven runs.
//
// usage: encode_bench

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "publish/encodemovie.h"

using Clock = std::chrono::steady_clock;

namespace {

template <typename Work>
double BestSeconds(Work work) {
    double best = 1e9;
    for (int run = 0; run < 7; ++run) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main() {
    constexpr size_t kBytes = 64u << 20;
    std::vector<uint8_t> movie(kBytes);
    std::mt19937 random(1);
    for (auto& b : movie) b = static_cast<uint8_t>(random());
    std::vector<uint8_t> copy(kBytes);

    size_t textSize = 0;
    const double encode = BestSeconds([&] {
        const std::string text = kino::publish::EncodeMovie(movie, "Temp.vts");
        textSize = text.size();
    });
    const double memcopy = BestSeconds([&] {
        std::memcpy(copy.data(), movie.data(), kBytes);
        // Keep the copy from being optimised away.
        volatile uint8_t seen = copy[random() % kBytes];
        (void)seen;
    });
    const double mb = static_cast<double>(kBytes) / 1e6;
    std::printf("EncodeMovie: %.0f MB/s (%zu bytes of text from %zu)\n", mb / encode, textSize,
                kBytes);
    std::printf("memcpy:      %.0f MB/s\n", mb / memcopy);
    std::printf("ratio:       %.1f x slower than the copy\n", encode / memcopy);
    return 0;
}
