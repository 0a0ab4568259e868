// Times the movie export against the ffmpeg program doing the same encode. N synthetic
// 640 x 480 frames at 12 fps, like a presentation (a smooth gradient stage, a textured
// picture panning across it, coloured boxes moving, growing and fading, text-like bars),
// are drawn into memory first (1.2 MB a frame) and written once to a file as raw B, G,
// R, A pixels. Then CMovieEncoder encodes them from memory, and
// `ffmpeg -f rawvideo -pix_fmt bgra -s 640x480 -r 12 -i FILE` encodes the file with the
// export's codec settings (the same colour conversion, codec options and key frame
// distance). Prints for both the elapsed time, the processor time of all their threads
// (steadier than the elapsed time on a busy machine), the ratios and the file sizes.
//
// usage: video_bench [FRAMES] [mp4|webm|gif]   (default 240 frames, i.e. 20 s, and mp4;
//        ffmpeg must be on PATH)

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "player/movieencoder.h"

using namespace kino;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kRate = 12;

uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

void Box(std::vector<uint8_t>& frame, int x0, int y0, int w, int h, const double bgr[3],
         double opacity) {
    for (int y = std::max(0, y0); y < std::min(kHeight, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(kWidth, x0 + w); ++x) {
            uint8_t* px = &frame[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c) px[c] = Clamp8(px[c] * (1 - opacity) + bgr[c] * opacity);
        }
}

// Frame i of the synthetic presentation: a new scene every 5 seconds.
void DrawFrame(int i, std::vector<uint8_t>& frame) {
    const int scene = i / (5 * kRate);
    const double t = static_cast<double>(i % (5 * kRate)) / (5 * kRate);
    const double hue = scene * 1.3;
    for (int y = 0; y < kHeight; ++y) {
        const double v = static_cast<double>(y) / kHeight;
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* px = &frame[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
            px[0] = Clamp8(120 + 100 * std::sin(hue) * (1 - v) + 20 * v);
            px[1] = Clamp8(60 + 60 * std::sin(hue + 2) * (1 - v) + 40 * v);
            px[2] = Clamp8(40 + 80 * std::sin(hue + 4) * v);
            px[3] = 0xFF;
        }
    }
    // A textured picture sliding in from the left.
    const int px0 = static_cast<int>(-200 + 260 * t);
    for (int y = 140; y < 340; ++y)
        for (int x = std::max(0, px0); x < std::min(kWidth, px0 + 200); ++x) {
            uint8_t* p = &frame[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
            const double u = x - px0;
            const double w = 30 * std::sin(u * 0.07 + std::sin(y * 0.05) * 3) * std::sin(y * 0.11);
            p[0] = Clamp8(90 + w + u * 0.3);
            p[1] = Clamp8(140 + w - y * 0.1);
            p[2] = Clamp8(170 - w);
        }
    const double red[3] = {40, 40, 220};
    const double yellow[3] = {30, 210, 230};
    const double white[3] = {250, 250, 250};
    Box(frame, 380 + static_cast<int>(120 * std::sin(t * 6.28)), 60, 80, 80, red, 1.0);
    const int grow = static_cast<int>(20 + 100 * t);
    Box(frame, 480 - grow / 2, 330 - grow / 2, grow, grow, yellow, 0.5 + 0.5 * t);
    // Text-like bars that fade in.
    for (int line = 0; line < 4; ++line)
        for (int word = 0; word < 6; ++word)
            Box(frame, 40 + word * 52 + (line * 17 + word * 29) % 11, 380 + line * 22,
                30 + (word * 13 + line * 7) % 16, 10, white, std::min(1.0, t * 2));
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Processor time, user and system, of this process's threads or of its ended children.
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<std::string> FfmpegArgs(const std::string& kind, const std::string& raw,
                                    const std::string& out) {
    std::vector<std::string> args = {"-y",  "-hide_banner", "-loglevel", "error", "-f",
                                     "rawvideo", "-pix_fmt", "bgra", "-s", "640x480", "-r",
                                     std::to_string(kRate), "-i", raw};
    const std::string convert =
        "scale=out_color_matrix=bt709:out_range=tv:flags=bicubic+accurate_rnd+full_chroma_inp";
    const std::string keys = std::to_string(5 * kRate);
    const std::vector<std::string> tags = {"-color_primaries", "bt709", "-color_trc", "bt709",
                                           "-colorspace",      "bt709", "-pix_fmt",   "yuv420p"};
    std::vector<std::string> codec;
    if (kind == "mp4") {
        codec = {"-vf", convert, "-c:v", "libx264", "-crf", "20", "-preset", "medium", "-g", keys,
                 "-movflags", "+faststart"};
        codec.insert(codec.end(), tags.begin(), tags.end());
    } else if (kind == "webm") {
        codec = {"-vf",       convert, "-c:v",   "libvpx-vp9", "-crf", "32", "-b:v", "0",
                 "-deadline", "good",  "-cpu-used", "4",       "-row-mt", "1", "-g", keys};
        codec.insert(codec.end(), tags.begin(), tags.end());
    } else {
        // ffmpeg makes the palette in the same run, keeping every frame until the end.
        codec = {"-filter_complex",
                 "[0:v]split[a][b];[a]palettegen=max_colors=256:reserve_transparent=1:"
                 "stats_mode=full[p];[b][p]paletteuse=dither=bayer:bayer_scale=5:"
                 "diff_mode=rectangle",
                 "-loop", "0"};
    }
    args.insert(args.end(), codec.begin(), codec.end());
    args.push_back(out);
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 240;
    const std::string kind = argc > 2 ? argv[2] : "mp4";
    if (kind != "mp4" && kind != "webm" && kind != "gif") {
        std::fprintf(stderr, "usage: video_bench [FRAMES] [mp4|webm|gif]\n");
        return 2;
    }
    const std::string ffmpeg = platform::FindProgram("ffmpeg");
    if (ffmpeg.empty()) {
        std::fprintf(stderr, "ffmpeg is not on PATH\n");
        return 1;
    }
    namespace fs = std::filesystem;
    std::string dirTemplate = (fs::temp_directory_path() / "video_bench.XXXXXX").string();
    if (::mkdtemp(dirTemplate.data()) == nullptr) return 1;
    const fs::path dir = dirTemplate;
    const std::string ours = (dir / ("export." + kind)).string();
    const std::string theirs = (dir / ("ffmpeg." + kind)).string();
    const std::string raw = (dir / "frames.bgra").string();

    const size_t frameBytes = static_cast<size_t>(kWidth) * kHeight * 4;
    std::vector<uint8_t> movie(frameBytes * static_cast<size_t>(frames));
    {
        std::ofstream rawFile(raw, std::ios::binary);
        std::vector<uint8_t> frame(frameBytes);
        for (int i = 0; i < frames; ++i) {
            DrawFrame(i, frame);
            std::copy(frame.begin(), frame.end(), movie.begin() + static_cast<long>(frameBytes) * i);
            rawFile.write(reinterpret_cast<const char*>(frame.data()),
                          static_cast<std::streamsize>(frame.size()));
        }
        if (!rawFile.flush()) {
            std::fprintf(stderr, "cannot write %s\n", raw.c_str());
            fs::remove_all(dir);
            return 1;
        }
    }
    auto frameAt = [&](int i) { return movie.data() + frameBytes * static_cast<size_t>(i); };

    player::EncoderSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    std::string error;
    const double exportCpuStart = CpuSeconds(RUSAGE_SELF);
    const auto exportStart = Clock::now();
    {
        auto encoder = player::CMovieEncoder::Open(ours, settings, error);
        bool ok = encoder != nullptr;
        if (ok && encoder->NeedsPalettePass())
            for (int i = 0; ok && i < frames; ++i)
                ok = encoder->AddPaletteFrame(frameAt(i), kWidth * 4);
        for (int i = 0; ok && i < frames; ++i) ok = encoder->AddFrame(frameAt(i), kWidth * 4);
        ok = ok && encoder->Finish(error);
        if (!ok) {
            std::fprintf(stderr, "export failed: %s\n",
                         encoder ? encoder->Error().c_str() : error.c_str());
            fs::remove_all(dir);
            return 1;
        }
    }
    const double exportSeconds = Seconds(Clock::now() - exportStart);
    const double exportCpu = CpuSeconds(RUSAGE_SELF) - exportCpuStart;

    const double ffmpegCpuStart = CpuSeconds(RUSAGE_CHILDREN);
    const auto ffmpegStart = Clock::now();
    const auto status = platform::RunProgram(ffmpeg, FfmpegArgs(kind, raw, theirs),
                                             platform::ChildStreams::Inherited);
    const double ffmpegSeconds = Seconds(Clock::now() - ffmpegStart);
    const double ffmpegCpu = CpuSeconds(RUSAGE_CHILDREN) - ffmpegCpuStart;
    if (!status || *status != 0) {
        std::fprintf(stderr, "ffmpeg failed\n");
        fs::remove_all(dir);
        return 1;
    }
    std::printf("%d frames of %dx%d at %d fps to %s\n", frames, kWidth, kHeight, kRate,
                kind.c_str());
    std::printf("CMovieEncoder: %6.2f s elapsed (%6.1f frames/s)  %6.2f s processor  %9ju bytes\n",
                exportSeconds, frames / exportSeconds, exportCpu,
                static_cast<uintmax_t>(fs::file_size(ours)));
    std::printf("ffmpeg:        %6.2f s elapsed (%6.1f frames/s)  %6.2f s processor  %9ju bytes\n",
                ffmpegSeconds, frames / ffmpegSeconds, ffmpegCpu,
                static_cast<uintmax_t>(fs::file_size(theirs)));
    std::printf("export / ffmpeg: elapsed %.2f, processor %.2f\n", exportSeconds / ffmpegSeconds,
                exportCpu / ffmpegCpu);
    fs::remove_all(dir);
    return 0;
}
