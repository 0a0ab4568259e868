/*
 * Implements the render command. RunRender parses the options into a RenderRequest and loads the
 * movie into a CPlayer. For a PNG, RenderPicture picks one picture in one of three ways: it jumps
 * to a frame, plays until the movie rests, or advances a counted number of ticks. It then draws
 * that picture at the size PictureSize works out and saves it through a temporary file. For a GIF
 * or video, RenderMovie hands the movie to a CMovieEncoder through Playthrough, which steps a
 * CPlaythrough to the tick due at each output frame and mixes the matching sound. An encoder that
 * needs a palette first gets a separate pass over a freshly loaded player, so the real pass still
 * starts from the movie's beginning.
 */
#include "cli/render.h"

#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/movieencoder.h"
#include "player/player.h"
#include "player/playthrough.h"

namespace kino::cli {

const char* const kRenderDescription =
    "Plays a SWF movie in Kinorama's player and writes what it shows.\n"
    "  OUT.png   one frame: --frame N (from 1; a jump to that frame), --frame last (where a\n"
    "            movie that stops comes to rest, following its scripts), or --time S (what a\n"
    "            viewer sees S seconds after the start: trunc(S x frame rate) frames played,\n"
    "            scripts and loops included); frame 1 without either.\n"
    "  OUT.gif   the whole movie, looping, at its frame rate.\n"
    "  OUT.mp4   the whole movie with its sound: H.264 and AAC.\n"
    "  OUT.webm  the whole movie with its sound: VP9 and Opus.\n"
    "A movie that loops is rendered once through, one that stops until it stops.\n"
    "--width and --height set the picture's size (the stage is fitted in, centred; one of\n"
    "them alone keeps the stage's proportions); the default is the stage's size. --fps sets\n"
    "the frame rate of a GIF or video (default: the movie's).";

namespace {

// Largest width or height accepted, both when parsing --width and --height and when clamping a
// side derived from the stage's proportions.
constexpr int kMaxSide = 16384;

// Chosen from the output file's extension in RunRender; MP4 and WebM both map to Video, and only
// Video asks the encoder for audio.
enum class OutputKind { Png, Gif, Video };

// Prints the message with the command's prefix and returns the status, so callers can return it
// directly; 2 is used for bad options, 1 for failures while reading or writing.
int Fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "kinorama render: %s\n", message.c_str());
    return status;
}

// The extension with its dot, lower-cased so OUT.PNG and out.png choose the same output; it is
// empty for a name without one, which RunRender rejects.
std::string LowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Accepts plain digits only: no sign, space or dot. The 12-digit cap keeps the value below 10^12,
// so the accumulation cannot overflow and ParseDecimal can scale it by up to 10^6.
std::optional<long long> ParseWhole(const std::string& text) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A decimal number such as "12", "2.5" or "29.97": as a fraction with a power-of-ten
// denominator, so that frame times stay exact.
std::optional<std::pair<long long, long long>> ParseDecimal(const std::string& text) {
    // Example: "2.5" splits into "2" and "5", giving {25, 10}; ".5" gives {5, 10} and "3." gives
    // {3, 1}. Both "." and "" are rejected, and a sign or a second dot makes ParseWhole fail.
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    if ((whole.empty() && fraction.empty()) || fraction.size() > 6) return std::nullopt;
    const auto w = whole.empty() ? std::optional<long long>(0) : ParseWhole(whole);
    const auto f = fraction.empty() ? std::optional<long long>(0) : ParseWhole(fraction);
    if (!w || !f) return std::nullopt;
    long long den = 1;
    // One factor of ten per fraction digit; with at most six digits the denominator is at most
    // 10^6 and the numerator stays below 10^18.
    for (size_t i = 0; i < fraction.size(); ++i) den *= 10;
    return std::pair{*w * den + *f, den};
}

// Writes next to the target and renames, so a failure leaves no file and an older one
// stays whole until the new one is complete.
bool SavePng(const QImage& image, const std::string& path, std::string& error) {
    // The process id keeps two concurrent runs writing the same target from sharing one temporary
    // file.
    const std::string temporary = path + ".part" + std::to_string(::getpid()) + ".png";
    if (!image.save(QString::fromLocal8Bit(temporary.c_str()), "PNG")) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        error = "cannot write " + path;
        return false;
    }
    std::error_code renamed;
    // The temporary lies in the target's directory, so the rename replaces the target in a single
    // step.
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        error = "cannot write " + path + ": " + renamed.message();
        return false;
    }
    return true;
}

// The parsed command line. frame holds the raw --frame text (a number or "last") and is checked
// only in RenderPicture; time and fps are exact fractions from ParseDecimal; width and height stay
// empty when not given.
struct RenderRequest {
    std::string movie;
    std::string out;
    OutputKind kind = OutputKind::Png;
    std::optional<std::string> frame;
    std::optional<std::pair<long long, long long>> time;  // seconds as a fraction
    std::optional<long long> width, height;
    std::optional<std::pair<long long, long long>> fps;
};

// The picture size: the stage's, or as asked, keeping the stage's proportions when only
// one side is given.
std::pair<int, int> PictureSize(const RenderRequest& request, const player::CPlayer& player) {
    // Stage sides are at least 1, so the ratios below never divide by zero. Example: a 550 x 400
    // stage with --width 275 gets a height of round(275 x 400 / 550) = 200.
    const int stageW = std::max(player.StageWidth(), 1), stageH = std::max(player.StageHeight(), 1);
    long long w = request.width.value_or(0), h = request.height.value_or(0);
    if (w == 0 && h == 0) {
        w = stageW;
        h = stageH;
    } else if (h == 0) {
        h = std::max(1LL, std::llround(static_cast<double>(w) * stageH / stageW));
    } else if (w == 0) {
        w = std::max(1LL, std::llround(static_cast<double>(h) * stageW / stageH));
    }
    // Derived sides are clamped too, since --width 16384 on a tall stage would otherwise ask for a
    // height above kMaxSide.
    return {static_cast<int>(std::clamp(w, 1LL, static_cast<long long>(kMaxSide))),
            static_cast<int>(std::clamp(h, 1LL, static_cast<long long>(kMaxSide)))};
}

QImage Draw(player::CPlayer& player, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    player.Render(image);
    return image;
}

// Without --frame or --time nothing is advanced, so the picture is the movie's first frame as
// loaded.
int RenderPicture(const RenderRequest& request, player::CPlayer& player) {
    player::CPlaythrough run(player);
    if (request.frame && *request.frame == "last") {
        run.AdvanceToRest();
    } else if (request.frame) {
        const auto number = ParseWhole(*request.frame);
        // --frame counts from 1 while GotoFrame takes a zero-based index, hence the range check
        // against TotalFrames and the minus one below.
        if (!number || *number < 1 || *number > player.TotalFrames())
            return Fail("--frame " + *request.frame + " is not a frame of the movie (1 to " +
                        std::to_string(player.TotalFrames()) + ", or last)", 2);
        player.Stop();
        player.GotoFrame(static_cast<int>(*number - 1));
    } else if (request.time) {
        // Example: --time 2.5 arrives as {25, 10}, which is 2.5 seconds; by the rule in
        // kRenderDescription a 12 fps movie then plays 30 ticks, each a full Advance.
        const double seconds = static_cast<double>(request.time->first) / static_cast<double>(request.time->second);
        const int64_t ticks = run.TicksIn(seconds);
        for (int64_t i = 0; i < ticks; ++i) player.Advance();
    }
    const auto [width, height] = PictureSize(request, player);
    std::string error;
    if (!SavePng(Draw(player, width, height), request.out, error)) return Fail(error);
    std::printf("wrote %s: %d x %d\n", request.out.c_str(), width, height);
    return 0;
}

// One pass of the movie into the encoder: frame i shows what a viewer sees at i / fps
// seconds, and the sound of each tick follows the picture.
struct Pass {
    // Output frames handed to the encoder, reported by RenderMovie.
    long long frames = 0;
};

Pass Playthrough(player::CPlayer& player, player::CMovieEncoder& encoder, bool paletteOnly,
                 long long fpsNum, long long fpsDen, int width, int height, bool progress) {
    Pass pass;
    player::CPlaythrough run(player);
    // A movie without a positive frame rate is timed at 12 ticks a second, for both the pictures
    // and the sound.
    const double rate = player.FrameRate() > 0 ? player.FrameRate() : 12.0;
    int64_t samplesDone = 0;
    std::vector<int16_t> sound;
    // Mixes from the last mixed sample up to the given time, at 44100 samples a second with two
    // int16 values per sample. A time already reached mixes nothing, so repeated calls do no harm.
    // The palette pass still mixes, keeping the mixer in step with the ticks, but hands nothing to
    // the encoder.
    const auto mixUntil = [&](double seconds) {
        const auto until = static_cast<int64_t>(std::llround(seconds * 44100.0));
        if (until <= samplesDone) return;
        sound.resize(static_cast<size_t>(until - samplesDone) * 2);
        player.Mixer().Mix(sound.data(), static_cast<size_t>(until - samplesDone));
        if (!paletteOnly) encoder.AddAudio(sound.data(), static_cast<size_t>(until - samplesDone));
        samplesDone = until;
    };
    // The sound of the frame shown until the tick.
    run.onTick = [&] { mixUntil(static_cast<double>(run.Ticks() + 1) / rate); };
    // Upper bound on ticks from CPlaythrough; the pass stops before a frame would need more, so a
    // movie that never stops still ends.
    const int64_t limit = run.MaxTicks();
    // Ticks of the movie per frame of the output.
    const double perFrame = static_cast<double>(fpsDen) * rate / static_cast<double>(fpsNum);
    for (long long i = 0;; ++i) {
        // Ticks that have passed at this frame's time: i / fps seconds at the movie's rate.
        const auto need = static_cast<int64_t>(
            std::floor(static_cast<double>(i) * perFrame + 1e-9));
        if (need > limit || !run.AdvanceTo(need)) break;
        const QImage image = Draw(player, width, height);
        const bool ok = paletteOnly ? encoder.AddPaletteFrame(image.constBits(), static_cast<int>(image.bytesPerLine()))
                                    : encoder.AddFrame(image.constBits(), static_cast<int>(image.bytesPerLine()));
        if (!ok) break;
        ++pass.frames;
        if (progress)
            std::fprintf(stderr, "\rkinorama render: %s frame %lld (%.1f s)", paletteOnly ? "palette" : "",
                         pass.frames, static_cast<double>(need) / rate);
        // A movie that stopped or loops on shows nothing new after this frame.
        if (run.Stopped() || (run.Ended() && need == run.Ticks())) {
            const int total = player.TotalFrames();
            if (run.Stopped() || total <= 1) break;
            // A loop on its last frame keeps being drawn while the next output frame still falls
            // inside the current tick, and the pass stops once that frame would reach the tick
            // that starts over. Example with perFrame 0.5 and 10 ticks played: at i = 20 the next
            // frame needs floor(10.5) = 10 < 11, so one more is drawn; at i = 21 it needs 11 and
            // the pass ends.
            if (player.CurrentFrame() >= total - 1) {
                // The last frame of a loop shows until the next tick would begin again.
                const auto nextTick = static_cast<int64_t>(run.Ticks() + 1);
                const auto nextFrameTick = static_cast<int64_t>(
                    std::floor(static_cast<double>(i + 1) * perFrame + 1e-9));
                if (nextFrameTick >= nextTick) break;
            }
        }
    }
    // Pads the sound to the video's length, since frames x perFrame / rate is frames / fps
    // seconds. Example: 30 frames at 24 fps give 1.25 s, which is 55125 samples.
    if (!paletteOnly) mixUntil(static_cast<double>(pass.frames) * perFrame / rate);
    if (progress) std::fprintf(stderr, "\n");
    return pass;
}

int RenderMovie(const RenderRequest& request, player::CPlayer& player) {
    const auto [width, height] = PictureSize(request, player);
    long long fpsNum = 0, fpsDen = 1;
    if (request.fps) {
        fpsNum = request.fps->first;
        fpsDen = request.fps->second;
    } else {
        // Without --fps the movie's rate becomes a fraction over 256, reduced when it is whole.
        // Example: 12 fps gives 3072/256 and then 12/1, while 29.97 gives 7672/256. The numerator
        // is at least 1, so the encoder never gets a zero rate.
        fpsNum = std::max(1LL, std::llround(player.FrameRate() * 256));
        fpsDen = 256;
        if (fpsNum % 256 == 0) {
            fpsNum /= 256;
            fpsDen = 1;
        }
    }
    player::EncoderSettings settings;
    settings.width = width;
    settings.height = height;
    // The fraction fits an int: --fps is at most 240 with a denominator of at most 10^6, so its
    // numerator stays below 2.4 x 10^8, and the default denominator is 256.
    settings.frameRateNum = static_cast<int>(fpsNum);
    settings.frameRateDen = static_cast<int>(fpsDen);
    settings.audio = request.kind == OutputKind::Video;
    std::string error;
    auto encoder = player::CMovieEncoder::Open(request.out, settings, error);
    if (!encoder) return Fail(error);
    // Progress lines overwrite themselves with \r, so they are written only when stderr is a
    // terminal.
    const bool progress = ::isatty(STDERR_FILENO) != 0;
    if (encoder->NeedsPalettePass()) {
        // The palette pass plays its own freshly loaded player, set up like the main one, so the
        // second pass still begins at the movie's start; the pass's frame count is discarded.
        player::CPlayer first;
        first.UseTickClock(true);
        if (!first.LoadFile(request.movie)) return Fail("cannot play " + request.movie);
        Playthrough(first, *encoder, true, fpsNum, fpsDen, width, height, progress);
    }
    const Pass pass = Playthrough(player, *encoder, false, fpsNum, fpsDen, width, height, progress);
    if (!encoder->Finish(error)) return Fail(error);
    std::printf("wrote %s: %lld frames, %d x %d, %g frames a second\n", request.out.c_str(),
                pass.frames, width, height, static_cast<double>(fpsNum) / static_cast<double>(fpsDen));
    return 0;
}

}  // namespace

int RunRender(const Arguments& args) {
    RenderRequest request;
    // words holds MOVIE and OUT in that order; both are expected to be present.
    request.movie = args.words[0];
    request.out = args.words[1];
    const std::string ext = LowerExtension(request.out);
    if (ext == ".png") request.kind = OutputKind::Png;
    else if (ext == ".gif") request.kind = OutputKind::Gif;
    else if (ext == ".mp4" || ext == ".webm") request.kind = OutputKind::Video;
    else return Fail("cannot tell what to write from the name " + request.out + " (.png, .gif, .mp4 or .webm)", 2);

    // --frame stays raw text here; whether it is "last" or a number in range is checked once the
    // movie's frame count is known.
    request.frame = args.Value("--frame");
    if (const auto time = args.Value("--time")) {
        request.time = ParseDecimal(*time);
        if (!request.time) return Fail("--time wants seconds, such as 2.5, not " + *time, 2);
    }
    // Every option check comes before the movie is loaded, so a usage error exits with 2 without
    // reading the file.
    if (request.frame && request.time) return Fail("--frame and --time each choose the picture: give one", 2);
    if ((request.frame || request.time) && request.kind != OutputKind::Png)
        return Fail("--frame and --time choose one picture: they go with OUT.png", 2);
    for (const char* option : {"--width", "--height"}) {
        const auto text = args.Value(option);
        if (!text) continue;
        const auto value = ParseWhole(*text);
        if (!value || *value < 1 || *value > kMaxSide)
            return Fail(std::string(option) + " wants pixels from 1 to 16384, not " + *text, 2);
        (std::string(option) == "--width" ? request.width : request.height) = *value;
    }
    if (const auto fps = args.Value("--fps")) {
        if (request.kind == OutputKind::Png) return Fail("--fps goes with a GIF or a video", 2);
        request.fps = ParseDecimal(*fps);
        // first <= 0 rejects zero, and the ratio caps the rate, so 239.5 passes and 240.1 fails.
        if (!request.fps || request.fps->first <= 0 ||
            static_cast<double>(request.fps->first) / static_cast<double>(request.fps->second) > 240)
            return Fail("--fps wants frames a second above 0 and up to 240, not " + *fps, 2);
    }

    player::CPlayer player;
    // The same setting is applied to the palette pass's player in RenderMovie, so both passes play
    // alike.
    player.UseTickClock(true);
    if (!player.LoadFile(request.movie))
        return Fail("cannot play " + request.movie + ": not a SWF movie the player can read");
    return request.kind == OutputKind::Png ? RenderPicture(request, player) : RenderMovie(request, player);
}

}  // namespace kino::cli
