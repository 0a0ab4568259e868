/*
 * Checks CMovieEncoder by feeding it a synthetic movie, a stage colour crossed by a red square
 * moving right and a green one moving down, with a stereo tone cut to each frame's duration, and
 * reading the file back. ProbeMovie gets streams, packet counts and durations through libavformat,
 * DecodeFrame converts one decoded picture to BGRA, and ReadGifBlocks walks a GIF's blocks by hand
 * for its loop count and delays. Encode calls Open, then AddPaletteFrame for every frame when
 * NeedsPalettePass, then AddFrame and AddAudio per frame, then Finish. Each test works in an
 * emptied folder of its own, so Files shows what a failure left.
 */
#include "player/movieencoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace kino::player {
namespace {

namespace fs = std::filesystem;

// --- Synthetic movie: a blue stage, a red square moving right, a green one moving down.

struct Bgr {
    // Channels in the byte order of the BGRA frames fed to the encoder.
    int b, g, r;
};
constexpr Bgr kStage{160, 40, 20};
constexpr Bgr kRed{30, 30, 220};
constexpr Bgr kGreen{40, 200, 40};
constexpr int kSquare = 24;

struct Point {
    int x, y;
};
// Red moves 3 pixels right per frame and green 2 down: at frame 35 red starts at x 109 and green
// at y 72, both still inside 160 by 120.
Point RedCorner(int frame) { return {4 + 3 * frame, 10}; }
Point GreenCorner(int frame) { return {50, 2 + 2 * frame}; }

// One frame with rows padded beyond the width (as image rows may be) and a random alpha,
// which the encoders must ignore.
std::vector<uint8_t> MakeFrame(int width, int height, int frame, int stride) {
    // Every byte starts as 0x5A, so the padding past width·4 in each row carries filler an encoder
    // must skip.
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * static_cast<size_t>(height), 0x5A);
    auto fill = [&](Point corner, int size, Bgr colour) {
        // The loops clamp each square to the frame; the stage fill relies on this, being a square
        // of max(width, height) from the corner.
        for (int y = std::max(0, corner.y); y < std::min(height, corner.y + size); ++y)
            for (int x = std::max(0, corner.x); x < std::min(width, corner.x + size); ++x) {
                uint8_t* pixel = &pixels[static_cast<size_t>(y * stride + x * 4)];
                pixel[0] = static_cast<uint8_t>(colour.b);
                pixel[1] = static_cast<uint8_t>(colour.g);
                pixel[2] = static_cast<uint8_t>(colour.r);
                // Alpha varies from pixel to pixel, so output that depended on it would differ
                // from the expected colours.
                pixel[3] = static_cast<uint8_t>((x * 7 + y * 13) & 0xFF);
            }
    };
    fill({0, 0}, std::max(width, height), kStage);
    fill(RedCorner(frame), kSquare, kRed);
    fill(GreenCorner(frame), kSquare, kGreen);
    return pixels;
}

Bgr PixelOf(const std::vector<uint8_t>& pixels, int stride, int x, int y) {
    // Four bytes per pixel and rows stride bytes apart; the alpha byte is not read.
    const uint8_t* pixel = &pixels[static_cast<size_t>(y * stride + x * 4)];
    return {pixel[0], pixel[1], pixel[2]};
}

// frameOf(i) gives the index of the picture shown as frame i (for still stretches).
struct MovieInput {
    int width = 160;
    int height = 120;
    int frames = 36;
    int rateNum = 12;
    int rateDen = 1;
    bool audio = true;
    // Identity by default; a test can map several frames to one picture to make still stretches.
    int (*frameOf)(int) = [](int i) { return i; };
};

// Feeds the movie as the player would: for a GIF every frame for the palette first, then
// every frame with the sound of its duration (a 440 Hz tone, left and right apart).
std::string Encode(const std::string& path, const MovieInput& input) {
    EncoderSettings settings;
    settings.width = input.width;
    settings.height = input.height;
    settings.frameRateNum = input.rateNum;
    settings.frameRateDen = input.rateDen;
    settings.audio = input.audio;
    std::string error;
    auto encoder = CMovieEncoder::Open(path, settings, error);
    if (!encoder) return "open: " + error;
    // Three pixels, 12 bytes, of padding per row: 652 bytes for a 160-pixel row.
    const int stride = input.width * 4 + 12;
    // All palette frames must come before the first AddFrame; the late-palette test shows that a
    // palette frame after AddFrame fails the export.
    if (encoder->NeedsPalettePass())
        for (int i = 0; i < input.frames; ++i) {
            const auto pixels = MakeFrame(input.width, input.height, input.frameOf(i), stride);
            if (!encoder->AddPaletteFrame(pixels.data(), stride)) return encoder->Error();
        }
    int64_t samplesDone = 0;
    for (int i = 0; i < input.frames; ++i) {
        const auto pixels = MakeFrame(input.width, input.height, input.frameOf(i), stride);
        if (!encoder->AddFrame(pixels.data(), stride)) return encoder->Error();
        // Sample counts are cumulative from the frame's end time, truncated, so rounding never
        // drifts: at 30000/1001 fps frame i ends at (i + 1)·kEncoderAudioRate·1001/30000 samples,
        // and per-frame counts differ by one where the truncation falls.
        const int64_t samplesEnd =
            int64_t{i + 1} * kEncoderAudioRate * input.rateDen / input.rateNum;
        std::vector<int16_t> sound;
        for (int64_t s = samplesDone; s < samplesEnd; ++s) {
            const double phase = 2 * std::numbers::pi * 440.0 * static_cast<double>(s) /
                                 kEncoderAudioRate;
            sound.push_back(static_cast<int16_t>(12000 * std::sin(phase)));
            // Left at amplitude 12000, right inverted at -6000, so the two channels differ.
            sound.push_back(static_cast<int16_t>(-6000 * std::sin(phase)));
        }
        // AddAudio takes a count of stereo sample pairs, half the interleaved values.
        if (!encoder->AddAudio(sound.data(), sound.size() / 2)) return encoder->Error();
        samplesDone = samplesEnd;
    }
    if (!encoder->Finish(error)) return "finish: " + error;
    return {};
}

// --- Reading the result back with libavformat and libavcodec.

struct FormatCloser {
    // avformat_close_input takes a pointer to the pointer, so it is given the deleter's own copy.
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;

struct StreamInfo {
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0, height = 0, sampleRate = 0, channels = 0;
    int packets = 0;
    double seconds = 0;  // from the first packet's start to the last one's end
};

struct Probe {
    std::string format;
    std::vector<StreamInfo> streams;
};

FormatPtr OpenMovie(const std::string& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return nullptr;
    FormatPtr owned(context);
    // From here on the owner closes the input, also when the stream probe fails and nullptr is
    // returned.
    if (avformat_find_stream_info(context, nullptr) < 0) return nullptr;
    return owned;
}

Probe ProbeMovie(const std::string& path) {
    Probe probe;
    const FormatPtr movie = OpenMovie(path);
    if (!movie) return probe;
    probe.format = movie->iformat->name;
    // Starting at the extremes lets any timed packet replace them; a stream with none keeps end
    // below first and its seconds stay 0.
    std::vector<int64_t> first(movie->nb_streams, INT64_MAX), end(movie->nb_streams, INT64_MIN);
    for (unsigned i = 0; i < movie->nb_streams; ++i) {
        const AVCodecParameters* p = movie->streams[i]->codecpar;
        probe.streams.push_back({p->codec_type, p->codec_id, p->width, p->height,
                                 p->sample_rate, p->ch_layout.nb_channels, 0, 0});
    }
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(movie.get(), packet) >= 0) {
        const auto s = static_cast<size_t>(packet->stream_index);
        ++probe.streams[s].packets;
        if (packet->pts != AV_NOPTS_VALUE) {
            first[s] = std::min(first[s], packet->pts);
            // A stream's length runs from its earliest pts to its latest pts plus duration, in its
            // time_base; 36 frames of 1/12 s from pts 0 give 3 seconds.
            end[s] = std::max(end[s], packet->pts + packet->duration);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    for (size_t s = 0; s < probe.streams.size(); ++s)
        if (end[s] > first[s])
            probe.streams[s].seconds = static_cast<double>(end[s] - first[s]) *
                                       av_q2d(movie->streams[s]->time_base);
    return probe;
}

// The picture shown as frame `index` of the first video stream, as B, G, R, A rows.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    Bgr At(int x, int y) const { return PixelOf(pixels, width * 4, x, y); }
};

Picture DecodeFrame(const std::string& path, int index) {
    Picture picture;
    const FormatPtr movie = OpenMovie(path);
    if (!movie) return picture;
    const int stream = av_find_best_stream(movie.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0) return picture;
    const AVCodecParameters* parameters = movie->streams[stream]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    AVCodecContext* context = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(context, parameters);
    avcodec_open2(context, decoder, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int seen = 0;
    bool found = false;
    auto take = [&]() {
        while (!found && avcodec_receive_frame(context, frame) >= 0) {
            // Frames arrive from the decoder in display order; the first index of them are dropped
            // and the next one is converted.
            if (seen++ < index) {
                av_frame_unref(frame);
                continue;
            }
            found = true;
            picture.width = frame->width;
            picture.height = frame->height;
            picture.pixels.resize(static_cast<size_t>(frame->width) * 4 *
                                  static_cast<size_t>(frame->height));
            // Same size in and out, so point sampling copies pixels, with full horizontal chroma
            // interpolation and accurate rounding asked for.
            SwsContext* scaler = sws_getContext(
                frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                frame->width, frame->height, AV_PIX_FMT_BGRA,
                SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr,
                nullptr);
            // Palette frames, as a GIF decodes to, carry no YUV matrix; others use BT.709 when the
            // frame says so and the default matrix otherwise, read limited or full range from the
            // frame and write full-range BGRA, with brightness 0 and contrast and saturation 1 <<
            // 16, that is 1.0 in 16.16 fixed point.
            const bool yuv = frame->format != AV_PIX_FMT_PAL8;
            if (yuv) {
                const int* matrix = sws_getCoefficients(
                    frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
                sws_setColorspaceDetails(scaler, matrix,
                                         frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0,
                                         matrix, 1, 0, 1 << 16, 1 << 16);
            }
            uint8_t* planes[4] = {picture.pixels.data(), nullptr, nullptr, nullptr};
            const int strides[4] = {frame->width * 4, 0, 0, 0};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
            sws_freeContext(scaler);
        }
    };
    while (!found && av_read_frame(movie.get(), packet) >= 0) {
        // Packets of other streams, such as audio, are dropped unread.
        if (packet->stream_index == stream) avcodec_send_packet(context, packet);
        av_packet_unref(packet);
        take();
    }
    // A null packet flushes the decoder, releasing frames it still holds, so the last frames of a
    // file can also be reached.
    avcodec_send_packet(context, nullptr);
    take();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    // Any failure leaves width 0, which tests catch by asserting the width.
    return picture;
}

std::string ColourText(Bgr c) {
    return "(b " + std::to_string(c.b) + ", g " + std::to_string(c.g) + ", r " +
           std::to_string(c.r) + ")";
}

::testing::AssertionResult Near(Bgr actual, Bgr expected, int tolerance) {
    // Each channel on its own must lie within tolerance; the failure message shows both colours.
    if (std::abs(actual.b - expected.b) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance && std::abs(actual.r - expected.r) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ColourText(actual) << " is not within " << tolerance << " of "
           << ColourText(expected);
}

// --- The GIF's own blocks, walked by hand: the loop extension and each frame's delay.

struct GifBlocks {
    bool valid = false;
    int width = 0, height = 0;
    int loops = -1;  // the NETSCAPE extension's count, -1 without one
    std::vector<int> delays;
    int images = 0;
};

GifBlocks ReadGifBlocks(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(file)),
                                 std::istreambuf_iterator<char>());
    GifBlocks gif;
    // A GIF89a header; 13 bytes cover it and the logical screen descriptor, with little-endian
    // width and height at bytes 6 to 9.
    if (b.size() < 13 || std::string(b.begin(), b.begin() + 6) != "GIF89a") return gif;
    gif.width = b[6] | b[7] << 8;
    gif.height = b[8] | b[9] << 8;
    size_t at = 13;
    // Bit 7 of the packed byte marks a global colour table of 3·2^(n+1) bytes, n being the low
    // three bits: n = 7 gives 768 bytes.
    if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);
    auto skipSubBlocks = [&]() {
        while (at < b.size() && b[at] != 0) at += 1u + b[at];
        ++at;
    };
    while (at < b.size()) {
        const uint8_t kind = b[at++];
        // 0x3B is the trailer: only a walk that reaches it counts as valid, so a truncated file
        // stays invalid.
        if (kind == 0x3B) {
            gif.valid = true;
            return gif;
        }
        if (kind == 0x21 && at + 1 < b.size()) {
            const uint8_t label = b[at++];
            // Graphic control extension: after the block size and packed byte comes the delay in
            // centiseconds, little-endian.
            if (label == 0xF9 && at + 5 < b.size()) gif.delays.push_back(b[at + 2] | b[at + 3] << 8);
            if (label == 0xFF && at + 16 < b.size() &&
                std::string(b.begin() + static_cast<long>(at) + 1,
                            b.begin() + static_cast<long>(at) + 12) == "NETSCAPE2.0")
                gif.loops = b[at + 14] | b[at + 15] << 8;
            skipSubBlocks();
        } else if (kind == 0x2C && at + 9 < b.size()) {
            ++gif.images;
            // Image descriptor: left, top, width and height take eight bytes, then the packed byte
            // whose local colour table is sized like the global one.
            const uint8_t flags = b[at + 8];
            at += 9;
            if (flags & 0x80) at += 3u << ((flags & 7) + 1);
            ++at;  // LZW code size
            skipSubBlocks();
        } else {
            // Any other byte ends the walk with valid false.
            return gif;
        }
    }
    return gif;
}

int Sum(const std::vector<int>& values) {
    int sum = 0;
    for (const int v : values) sum += v;
    return sum;
}

// --- Fixture: a fresh folder per test.

class MovieEncoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("kinorama_video_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder, named after the test, is emptied first in case an earlier run left it
        // behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so names are sorted byte-wise; uppercase sorts first,
        // which is why MOVIE.WebM leads below.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// --- Video files.

struct VideoCase {
    const char* name;
    AVCodecID video;
    AVCodecID audio;
    int audioRate;
    int rateNum, rateDen;
    int frames;
};

TEST_F(MovieEncoderTest, VideoFilesHoldTheFramesTheSoundAndTheColours) {
    // The last case, 30000/1001 fps, lasts 45 · 1001 / 30000 = 1.5015 s; MOVIE.WebM shows the
    // extension is accepted in any case.
    const VideoCase cases[] = {
        {"movie.mp4", AV_CODEC_ID_H264, AV_CODEC_ID_AAC, 44100, 12, 1, 36},
        {"MOVIE.WebM", AV_CODEC_ID_VP9, AV_CODEC_ID_OPUS, 48000, 12, 1, 36},
        {"ntsc.mp4", AV_CODEC_ID_H264, AV_CODEC_ID_AAC, 44100, 30000, 1001, 45},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        MovieInput input;
        input.rateNum = c.rateNum;
        input.rateDen = c.rateDen;
        input.frames = c.frames;
        const std::string path = Path(c.name);
        ASSERT_EQ(Encode(path, input), "");

        const Probe probe = ProbeMovie(path);
        ASSERT_EQ(probe.streams.size(), 2u);
        const StreamInfo& video = probe.streams[0];
        const StreamInfo& audio = probe.streams[1];
        EXPECT_EQ(video.type, AVMEDIA_TYPE_VIDEO);
        EXPECT_EQ(video.codec, c.video);
        EXPECT_EQ(video.width, 160);
        EXPECT_EQ(video.height, 120);
        // One packet per frame: no frame merged or dropped.
        EXPECT_EQ(video.packets, c.frames);
        const double frameSeconds = static_cast<double>(c.rateDen) / c.rateNum;
        const double seconds = c.frames * frameSeconds;
        // Durations may be off by one frame: 1/12 s here, about 0.033 s at 30000/1001.
        EXPECT_NEAR(video.seconds, seconds, frameSeconds);
        EXPECT_EQ(audio.type, AVMEDIA_TYPE_AUDIO);
        EXPECT_EQ(audio.codec, c.audio);
        EXPECT_EQ(audio.sampleRate, c.audioRate);
        EXPECT_EQ(audio.channels, 2);
        EXPECT_NEAR(audio.seconds, seconds, frameSeconds);

        // First, middle and last frames: 0, 18 and 35 for 36 frames.
        for (const int frame : {0, c.frames / 2, c.frames - 1}) {
            SCOPED_TRACE(frame);
            const Picture picture = DecodeFrame(path, frame);
            ASSERT_EQ(picture.width, 160);
            const Point red = RedCorner(frame);
            const Point green = GreenCorner(frame);
            // Lossy codecs get 12 levels per channel; the GIF tests allow 8.
            EXPECT_TRUE(Near(picture.At(red.x + kSquare / 2, red.y + kSquare / 2), kRed, 12));
            EXPECT_TRUE(
                Near(picture.At(green.x + kSquare / 2, green.y + kSquare / 2), kGreen, 12));
            // (150, 110) is outside both squares' paths: red stays in rows 10 to 33 and green in
            // columns 50 to 73.
            EXPECT_TRUE(Near(picture.At(150, 110), kStage, 12));
        }
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"MOVIE.WebM", "movie.mp4", "ntsc.mp4"}));
}

TEST_F(MovieEncoderTest, Mp4PutsItsIndexBeforeTheMedia) {
    MovieInput input;
    input.frames = 12;
    ASSERT_EQ(Encode(Path("start.mp4"), input), "");
    std::ifstream file(Path("start.mp4"), std::ios::binary);
    std::vector<std::string> boxes;
    char header[8];
    // Top-level boxes: a 4-byte big-endian size, then a 4-character type, then the body, which is
    // skipped; sizes below 8, such as 0 for to-end-of-file or 1 for a 64-bit size, stop the walk.
    while (file.read(header, 8)) {
        const uint32_t size = static_cast<uint32_t>(static_cast<uint8_t>(header[0]) << 24 |
                                                    static_cast<uint8_t>(header[1]) << 16 |
                                                    static_cast<uint8_t>(header[2]) << 8 |
                                                    static_cast<uint8_t>(header[3]));
        boxes.emplace_back(header + 4, 4);
        if (size < 8) break;
        file.seekg(size - 8, std::ios::cur);
    }
    const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
    const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
    ASSERT_NE(moov, boxes.end());
    ASSERT_NE(mdat, boxes.end());
    EXPECT_LT(moov - boxes.begin(), mdat - boxes.begin());
}

TEST_F(MovieEncoderTest, OddSizesGetARepeatedEdgeInVideoAndStayExactInGif) {
    MovieInput input;
    input.width = 161;
    input.height = 121;
    input.frames = 12;
    input.audio = false;
    const int stride = input.width * 4 + 12;
    // Frame 5 as fed, compared pixel by pixel; its stage fill of max(161, 121) is clipped to the
    // frame.
    const auto expected = MakeFrame(input.width, input.height, 5, stride);
    for (const char* name : {"odd.mp4", "odd.webm", "odd.gif"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        ASSERT_EQ(Encode(path, input), "");
        const Probe probe = ProbeMovie(path);
        ASSERT_EQ(probe.streams.size(), 1u);  // no sound track asked for
        const bool gif = std::string(name).ends_with(".gif");
        // Video sizes are rounded up to even, 161 by 121 becoming 162 by 122; the GIF keeps the
        // exact size.
        EXPECT_EQ(probe.streams[0].width, gif ? 161 : 162);
        EXPECT_EQ(probe.streams[0].height, gif ? 121 : 122);
        const Picture picture = DecodeFrame(path, 5);
        ASSERT_EQ(picture.width, gif ? 161 : 162);
        // The last column and row of the frame, and the added ones that repeat them.
        for (const Point p : {Point{160, 60}, Point{80, 120}, Point{160, 120}})
            EXPECT_TRUE(Near(picture.At(p.x, p.y), PixelOf(expected, stride, p.x, p.y), 12));
        if (!gif) {
            // The added column and row repeat the last real ones.
            EXPECT_TRUE(Near(picture.At(161, 60), PixelOf(expected, stride, 160, 60), 12));
            EXPECT_TRUE(Near(picture.At(80, 121), PixelOf(expected, stride, 80, 120), 12));
        }
        const Point red = RedCorner(5);
        // Frame 5's red square starts at (19, 10), so (22, 13) lies inside it.
        EXPECT_TRUE(Near(picture.At(red.x + 3, red.y + 3), kRed, 12));
    }
}

// --- GIF.

TEST_F(MovieEncoderTest, GifLoopsForeverWithCentisecondDelaysThatKeepTheRate) {
    MovieInput input;  // 36 frames at 12 fps, sound fed and ignored
    const std::string path = Path("movie.gif");
    ASSERT_EQ(Encode(path, input), "");

    const GifBlocks gif = ReadGifBlocks(path);
    ASSERT_TRUE(gif.valid);
    EXPECT_EQ(gif.width, 160);
    EXPECT_EQ(gif.height, 120);
    EXPECT_EQ(gif.loops, 0);  // 0: for ever
    EXPECT_EQ(gif.images, 36);
    ASSERT_EQ(gif.delays.size(), 36u);
    // Frame i starts at round(i * 100 / 12) centiseconds: 0, 8, 17, 25, 33, 42, 50, ...
    for (size_t i = 0; i < gif.delays.size(); ++i) {
        // Rounding the cumulative start times rather than each delay keeps the total at 36 · 100 /
        // 12 = 300 cs, where a fixed 8 cs would give 288; the delays run 8, 9, 8, 8, 9, 8 and so
        // on.
        const int start = static_cast<int>(std::lround(static_cast<double>(i) * 100 / 12));
        const int end = static_cast<int>(std::lround(static_cast<double>(i + 1) * 100 / 12));
        EXPECT_EQ(gif.delays[i], end - start) << "frame " << i;
    }
    EXPECT_EQ(Sum(gif.delays), 300);

    const Probe probe = ProbeMovie(path);
    ASSERT_EQ(probe.streams.size(), 1u);
    EXPECT_EQ(probe.format, "gif");
    EXPECT_EQ(probe.streams[0].codec, AV_CODEC_ID_GIF);
    for (const int frame : {0, 17, 35}) {
        SCOPED_TRACE(frame);
        const Picture picture = DecodeFrame(path, frame);
        ASSERT_EQ(picture.width, 160);
        const Point red = RedCorner(frame);
        const Point green = GreenCorner(frame);
        EXPECT_TRUE(Near(picture.At(red.x + kSquare / 2, red.y + kSquare / 2), kRed, 8));
        EXPECT_TRUE(Near(picture.At(green.x + kSquare / 2, green.y + kSquare / 2), kGreen, 8));
        EXPECT_TRUE(Near(picture.At(150, 110), kStage, 8));
    }
}

TEST_F(MovieEncoderTest, GifMergesStillFramesIntoLongerOnes) {
    MovieInput input;
    input.frames = 24;
    input.audio = false;
    // Frames 0-9 still, 10-13 moving, 14-23 still again (the end of the movie).
    input.frameOf = [](int i) { return std::clamp(i, 9, 13); };
    const std::string path = Path("still.gif");
    ASSERT_EQ(Encode(path, input), "");
    const GifBlocks gif = ReadGifBlocks(path);
    ASSERT_TRUE(gif.valid);
    EXPECT_EQ(gif.loops, 0);
    // Shown: frame 0 (until 10 at 83 cs), 10, 11, 12, 13 (until the end at 200 cs).
    EXPECT_EQ(gif.delays, (std::vector<int>{83, 9, 8, 8, 92}));
    // The fifth image shows picture 13.
    const Picture last = DecodeFrame(path, 4);
    const Point red = RedCorner(13);
    EXPECT_TRUE(Near(last.At(red.x + kSquare / 2, red.y + kSquare / 2), kRed, 8));
}

TEST_F(MovieEncoderTest, GifAtHighRatesLeavesOutFramesPlayersCannotShow) {
    MovieInput input;
    input.rateNum = 60;
    input.frames = 60;
    input.audio = false;
    const std::string path = Path("fast.gif");
    ASSERT_EQ(Encode(path, input), "");
    const GifBlocks gif = ReadGifBlocks(path);
    ASSERT_TRUE(gif.valid);
    // 60 frames of 1.67 cs each; a 2 cs floor allows at most 50 images in the 100 cs.
    EXPECT_EQ(Sum(gif.delays), 100);  // still one second
    EXPECT_GE(gif.delays.size(), 30u);
    EXPECT_LT(gif.delays.size(), 60u);
    for (const int delay : gif.delays) EXPECT_GE(delay, 2);
}

TEST_F(MovieEncoderTest, GifWithoutPalettePassTakesTheFirstFramesColours) {
    EncoderSettings settings;
    settings.width = 64;
    settings.height = 48;
    const int stride = 64 * 4;
    std::string error;
    auto encoder = CMovieEncoder::Open(Path("quick.gif"), settings, error);
    ASSERT_TRUE(encoder) << error;
    // No AddPaletteFrame call: frames go straight to AddFrame.
    for (int i = 0; i < 6; ++i) {
        const auto pixels = MakeFrame(64, 48, i, stride);
        ASSERT_TRUE(encoder->AddFrame(pixels.data(), stride)) << encoder->Error();
    }
    ASSERT_TRUE(encoder->Finish(error)) << error;
    const GifBlocks gif = ReadGifBlocks(Path("quick.gif"));
    ASSERT_TRUE(gif.valid);
    EXPECT_EQ(gif.images, 6);
    const Picture picture = DecodeFrame(Path("quick.gif"), 3);
    const Point red = RedCorner(3);
    EXPECT_TRUE(Near(picture.At(red.x + kSquare / 2, red.y + kSquare / 2), kRed, 8));

    // Once frames are written the palette is fixed: a late palette frame fails the export.
    encoder = CMovieEncoder::Open(Path("late.gif"), settings, error);
    ASSERT_TRUE(encoder) << error;
    const auto pixels = MakeFrame(64, 48, 0, stride);
    ASSERT_TRUE(encoder->AddFrame(pixels.data(), stride));
    EXPECT_FALSE(encoder->AddPaletteFrame(pixels.data(), stride));
    EXPECT_FALSE(encoder->Finish(error));
    EXPECT_NE(error.find("palette"), std::string::npos) << error;
    EXPECT_EQ(Files(), std::vector<std::string>{"quick.gif"});
}

// --- Failures leave nothing behind and spare an older file.

TEST_F(MovieEncoderTest, OpenRefusesUnknownKindsUnwritablePathsAndBadSettings) {
    // folder.mp4 is a directory named like a movie; plain is a file, so plain/movie.webm has no
    // folder to go in.
    fs::create_directories(dir_ / "folder.mp4");
    std::ofstream(Path("plain")) << "a file, not a folder";
    EncoderSettings good;
    good.width = 32;
    good.height = 32;
    EncoderSettings noSize = good;
    noSize.width = 0;
    EncoderSettings huge = good;
    huge.height = 100000;
    EncoderSettings noRate = good;
    noRate.frameRateDen = 0;
    struct Case {
        std::string path;
        EncoderSettings settings;
        std::string inMessage;
    };
    // Messages name the extension, the path or the size as width x height, so 0 by 32 reads 0x32.
    const Case cases[] = {
        {Path("movie.avi"), good, ".avi"},
        {Path("movie"), good, "use .mp4, .webm or .gif"},
        {Path("missing/movie.mp4"), good, "missing/movie.mp4"},
        {Path("plain/movie.webm"), good, "plain/movie.webm"},
        {Path("movie.gif"), noSize, "0x32"},
        {Path("movie.mp4"), huge, "32x100000"},
        {Path("movie.webm"), noRate, "frame rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(CMovieEncoder::Open(c.path, c.settings, error), nullptr);
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << error;
        // Every message is one line.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    // A refused Open creates nothing.
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder.mp4", "plain"}));

    // A target that turns out to be a folder fails at the end, with nothing left over.
    std::string error;
    // Open accepts a path that is a folder; the failure shows only at Finish.
    auto encoder = CMovieEncoder::Open(Path("folder.mp4"), good, error);
    ASSERT_TRUE(encoder) << error;
    const auto pixels = MakeFrame(32, 32, 0, 32 * 4);
    ASSERT_TRUE(encoder->AddFrame(pixels.data(), 32 * 4));
    EXPECT_FALSE(encoder->Finish(error));
    EXPECT_NE(error.find("folder.mp4"), std::string::npos) << error;
    EXPECT_EQ(Files(), (std::vector<std::string>{"folder.mp4", "plain"}));
}

TEST_F(MovieEncoderTest, AFailedOrAbandonedEncodeKeepsTheOlderFile) {
    for (const char* name : {"old.mp4", "old.webm", "old.gif"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        std::ofstream(path) << "the older movie";
        EncoderSettings settings;
        settings.width = 48;
        settings.height = 32;
        settings.audio = true;
        const auto pixels = MakeFrame(48, 32, 1, 48 * 4);
        std::string error;

        // Abandoned half-way: destroyed without Finish.
        {
            auto encoder = CMovieEncoder::Open(path, settings, error);
            ASSERT_TRUE(encoder) << error;
            if (encoder->NeedsPalettePass()) {
                ASSERT_TRUE(encoder->AddPaletteFrame(pixels.data(), 48 * 4));
            }
            for (int i = 0; i < 30; ++i) ASSERT_TRUE(encoder->AddFrame(pixels.data(), 48 * 4));
        }
        // Failed: a frame whose rows are too short, then every later call refused.
        {
            auto encoder = CMovieEncoder::Open(path, settings, error);
            ASSERT_TRUE(encoder) << error;
            ASSERT_TRUE(encoder->AddFrame(pixels.data(), 48 * 4));
            // 47 · 4 = 188 bytes per row is less than the 192 that 48 pixels need.
            EXPECT_FALSE(encoder->AddFrame(pixels.data(), 47 * 4));
            // After one failure the encoder refuses every later frame, sound and Finish, and
            // Finish still reports the first error.
            EXPECT_FALSE(encoder->AddFrame(pixels.data(), 48 * 4));
            const int16_t sound[4] = {};
            EXPECT_FALSE(encoder->AddAudio(sound, 2));
            EXPECT_FALSE(encoder->Finish(error));
            EXPECT_NE(error.find("too short"), std::string::npos) << error;
        }
        // No frames at all.
        {
            auto encoder = CMovieEncoder::Open(path, settings, error);
            ASSERT_TRUE(encoder) << error;
            EXPECT_FALSE(encoder->Finish(error));
            EXPECT_NE(error.find("no frames"), std::string::npos) << error;
        }
        // After all three failures the older content is intact and no other file is left.
        std::ifstream file(path);
        std::string content;
        std::getline(file, content);
        EXPECT_EQ(content, "the older movie");
        EXPECT_EQ(Files(), std::vector<std::string>{name});
        // Removed so the next name's Files check sees only its own file.
        fs::remove(path);
    }
}

TEST_F(MovieEncoderTest, ASuccessfulEncodeReplacesTheOlderFile) {
    const std::string path = Path("again.gif");
    std::ofstream(path) << "the older movie";
    MovieInput input;
    input.frames = 6;
    ASSERT_EQ(Encode(path, input), "");
    EXPECT_TRUE(ReadGifBlocks(path).valid);
    // Only the new file remains, with nothing left beside it.
    EXPECT_EQ(Files(), std::vector<std::string>{"again.gif"});
}

}  // namespace
}  // namespace kino::player
