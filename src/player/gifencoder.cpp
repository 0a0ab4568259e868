/*
 * Writes a movie as an animated GIF with FFmpeg. Start opens the output, the palette graph and the
 * gif codec, then writes a header that asks for endless looping. Frames arrive as BGRA and are
 * copied with their alpha forced opaque. They either feed the palette pass or, once a quantizer
 * exists, are mapped to the palette and sent to the codec with centisecond timestamps. AddFrame
 * drops frames that come too soon after, or match, the last frame shown, which lengthens that
 * frame's delay. Complete flushes the quantizer and codec and sets how long the last frame lasts.
 */
#include "player/gifencoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
}

namespace kino::player {

namespace {
// Browsers and viewers play delays of 0 and 1 centisecond as 10.
constexpr int64_t kShortestDelay = 2;
// The delay field holds at most 65535 centiseconds; a still frame longer than this
// (far less, to be safe) is written again instead of merged.
constexpr int64_t kLongestMerge = 60000;
}  // namespace

std::unique_ptr<CMovieEncoder> CGifEncoder::Open(const std::string& path,
                                                 const EncoderSettings& settings,
                                                 std::string& error) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<CGifEncoder> encoder(new CGifEncoder(settings));
    if (!encoder->Start(path, error)) return nullptr;
    return encoder;
}

bool CGifEncoder::Start(const std::string& path, std::string& error) {
    if (!m_output.Open(path, "gif", error)) return false;
    m_output.SetTrailerOnDiscard();
    if (!m_palette.Create(m_settings.width, m_settings.height, error)) return false;
    if (!m_codec.Create("gif", error)) return false;
    AVCodecContext* context = m_codec.Context();
    context->width = m_settings.width;
    context->height = m_settings.height;
    context->pix_fmt = AV_PIX_FMT_PAL8;
    // A time base of 1/100 makes pts centiseconds, the unit of GIF delays and of FrameStart.
    context->time_base = AVRational{1, 100};
    context->sample_aspect_ratio = AVRational{1, 1};
    if (!m_codec.Open(nullptr, m_output, error)) return false;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "loop", "0", 0);  // the NETSCAPE extension: repeat forever
    // The options are freed whether or not the header was written.
    const bool written = m_output.WriteHeader(&options, error);
    av_dict_free(&options);
    return written;
}

AvFramePtr CGifEncoder::OpaqueFrame(const uint8_t* pixels, int stride, std::string& error) const {
    AvFramePtr frame(av_frame_alloc());
    // A failed allocation is turned into ENOMEM so that one error path covers both failures.
    int result = frame ? 0 : AVERROR(ENOMEM);
    if (result >= 0) {
        frame->format = AV_PIX_FMT_BGRA;
        frame->width = m_settings.width;
        frame->height = m_settings.height;
        result = av_frame_get_buffer(frame.get(), 0);
    }
    if (result < 0) {
        error = "Out of memory for a GIF frame: " + AvErrorText(result);
        return nullptr;
    }
    // The palette filters read alpha as transparency; a movie frame is opaque.
    const size_t width = static_cast<size_t>(m_settings.width);
    for (int y = 0; y < m_settings.height; ++y) {
        // Source rows are stride bytes apart and frame rows linesize bytes apart; each row copies
        // width * 4 bytes.
        const uint8_t* from = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
        uint8_t* to = frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0];
        std::memcpy(to, from, width * 4);
        for (size_t x = 0; x < width; ++x) to[x * 4 + 3] = 0xFF;
    }
    return frame;
}

bool CGifEncoder::AddPaletteFrame(const uint8_t* pixels, int stride) {
    if (!CheckFrame(pixels, stride)) return false;
    // Once the quantizer exists the palette has been finished, so palette frames must all come
    // before the first AddFrame.
    if (m_quantizer) return Fail("The GIF palette is chosen before the first frame");
    std::string error;
    const AvFramePtr frame = OpaqueFrame(pixels, stride, error);
    if (!frame || !m_palette.Add(frame.get(), error)) return Fail(error);
    return true;
}

bool CGifEncoder::StartQuantizer(std::string& error) {
    // Finish ends and frees the palette graph, so this runs only once.
    const AvFramePtr palette = m_palette.Finish(error);
    if (!palette) return false;
    m_quantizer = std::make_unique<CGifQuantizer>();
    return m_quantizer->Create(
        m_settings.width, m_settings.height, palette.get(),
        [this](AVFrame* indexed, std::string& sendError) {
            return m_codec.Send(indexed, sendError);
        },
        error);
}

// At 30 fps, frames 1, 2 and 3 start at 3.33 -> 3, 6.67 -> 7 and 10 cs, giving delays of 3, 4 and
// 3.
int64_t CGifEncoder::FrameStart(int64_t frame) const {
    // frame * 100 / fps, rounded to the nearest centisecond.
    return av_rescale_rnd(frame, int64_t{100} * m_settings.frameRateDen, m_settings.frameRateNum,
                          AV_ROUND_NEAR_INF);
}

bool CGifEncoder::SameAsShown(const AVFrame* frame) const {
    // Compares only the pixel bytes of each row, ignoring any padding beyond them.
    const size_t rowBytes = static_cast<size_t>(m_settings.width) * 4;
    for (int y = 0; y < m_settings.height; ++y)
        if (std::memcmp(frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0],
                        m_shown->data[0] + static_cast<ptrdiff_t>(y) * m_shown->linesize[0],
                        rowBytes) != 0)
            return false;
    return true;
}

bool CGifEncoder::AddFrame(const uint8_t* pixels, int stride) {
    if (!CheckFrame(pixels, stride)) return false;
    // The counter advances for dropped frames too, so later starts stay on the true timeline.
    const int64_t start = FrameStart(m_frames++);
    // Checked before any copying. At 60 fps, frame 1 starts at 2 cs and is kept, while frame 2 at
    // 3 cs is only 1 cs later and is dropped.
    if (m_shown && start - m_shownStart < kShortestDelay) return true;
    std::string error;
    AvFramePtr frame = OpaqueFrame(pixels, stride, error);
    if (!frame) return Fail(error);
    // An identical frame is merged only while the gap stays under kLongestMerge; past that it is
    // written again so the delay stays in range.
    if (m_shown && start - m_shownStart < kLongestMerge && SameAsShown(frame.get())) return true;
    if (!m_quantizer) {
        // Without a palette pass the first frame chooses the colours.
        if (m_palette.Frames() == 0 && !m_palette.Add(frame.get(), error)) return Fail(error);
        if (!StartQuantizer(error)) return Fail(error);
    }
    // The muxer derives each frame's delay from the next frame's pts.
    frame->pts = start;
    if (!m_quantizer->Add(frame.get(), error)) return Fail(error);
    // Kept for the next comparison. Its presence also shows that the quantizer exists and at least
    // one frame was sent.
    m_shown = std::move(frame);
    m_shownStart = start;
    return true;
}

bool CGifEncoder::AddAudio(const int16_t* /*interleavedStereo*/, size_t /*frames*/) {
    return CheckOpen();
}

bool CGifEncoder::Complete() {
    if (!m_shown) return Fail("The movie has no frames");
    std::string error;
    // A null frame flushes the codec's buffered packets.
    if (!m_quantizer->Finish(error) || !m_codec.Send(nullptr, error)) return Fail(error);
    // The last frame lasts to the end of the movie; the muxer would repeat the delay
    // before it.
    const int64_t last = std::clamp<int64_t>(FrameStart(m_frames) - m_shownStart,
                                             kShortestDelay, 65535);
    av_opt_set_int(m_output.Context()->priv_data, "final_delay", last, 0);
    // Returns Fail's result when the commit fails.
    return m_output.Commit(error) || Fail(error);
}

}  // namespace kino::player
