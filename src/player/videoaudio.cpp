/*
 * Passes the player's interleaved 16-bit audio to an open audio encoder. Create builds a resampler
 * from kEncoderAudioChannels at kEncoderAudioRate to the encoder's layout, format and rate, a FIFO
 * of converted samples, a reusable frame and a conversion buffer. Add converts its input in chunks
 * into that buffer, queues the result and sends every full encoder frame, keeping a remainder for
 * later. Finish flushes the resampler, sends the rest as a shorter last frame and then flushes the
 * encoder. Create must succeed before Add or Finish are used.
 */
#include "player/videoaudio.h"

#include <algorithm>

#include "player/movieencodersettings.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
}

namespace kino::player {

namespace {
// Input taken per conversion, which bounds the conversion buffer whatever Add is given.
constexpr int kChunkFrames = 8192;
}  // namespace

// The sample buffer behind m_converted[0] and the pointer array are separate allocations; the null
// check covers a Create that failed before the buffer was made.
CVideoAudio::~CVideoAudio() {
    if (m_converted != nullptr) av_freep(&m_converted[0]);
    av_freep(&m_converted);
}

bool CVideoAudio::Create(CVideoCodec& codec, std::string& error) {
    m_codec = &codec;
    AVCodecContext* context = codec.Context();
    AVChannelLayout input{};
    // The input is packed 16-bit with the default layout for kEncoderAudioChannels channels.
    av_channel_layout_default(&input, kEncoderAudioChannels);
    SwrContext* resampler = nullptr;
    int result = swr_alloc_set_opts2(&resampler, &context->ch_layout, context->sample_fmt,
                                     context->sample_rate, &input, AV_SAMPLE_FMT_S16,
                                     kEncoderAudioRate, 0, nullptr);
    // The layout is only needed for setting the options and is released whether or not they were
    // set.
    av_channel_layout_uninit(&input);
    // Owned before the result is checked, so a failed init still frees it.
    m_resampler.reset(resampler);
    if (result >= 0) result = swr_init(resampler);
    if (result < 0) {
        error = "Cannot convert the sound: " + AvErrorText(result);
        return false;
    }
    // Encoders that take any frame size (none of ours) get frames of 1024 samples.
    m_frameSize = context->frame_size > 0 ? context->frame_size : 1024;
    // Room for four encoder frames to start with; av_audio_fifo_write grows the FIFO when more is
    // written.
    m_queue.reset(av_audio_fifo_alloc(context->sample_fmt, context->ch_layout.nb_channels,
                                      m_frameSize * 4));
    m_frame.reset(av_frame_alloc());
    // The most output one chunk of kChunkFrames, plus what the resampler still holds, can give.
    m_convertedCapacity = swr_get_out_samples(resampler, kChunkFrames);
    if (m_convertedCapacity > 0)
        result = av_samples_alloc_array_and_samples(&m_converted, nullptr,
                                                    context->ch_layout.nb_channels,
                                                    m_convertedCapacity, context->sample_fmt, 0);
    // One check covers every allocation, and a negative capacity counts as failure.
    if (!m_queue || !m_frame || m_convertedCapacity <= 0 || result < 0) {
        error = "Out of memory for the sound";
        return false;
    }
    return true;
}

bool CVideoAudio::Add(const int16_t* interleavedStereo, size_t frames, std::string& error) {
    while (frames > 0) {
        // 20000 frames go in chunks of 8192, 8192 and 3616.
        const int chunk = static_cast<int>(std::min<size_t>(frames, kChunkFrames));
        const auto* bytes = reinterpret_cast<const uint8_t*>(interleavedStereo);
        // Packed stereo input is a single plane.
        const uint8_t* const planes[1] = {bytes};
        if (!Convert(planes, chunk, error) || !SendFrames(false, error)) return false;
        // The pointer moves one int16 per channel per frame, e.g. 16384 values for a full chunk.
        interleavedStereo += static_cast<size_t>(chunk) * kEncoderAudioChannels;
        frames -= static_cast<size_t>(chunk);
    }
    return true;
}

bool CVideoAudio::Finish(std::string& error) {
    // Draining the resampler: with no input it gives back what its filter still holds.
    if (!Convert(nullptr, 0, error) || !SendFrames(true, error)) return false;
    return m_codec->Send(nullptr, error);
}

bool CVideoAudio::Convert(const uint8_t* const* input, int frames, std::string& error) {
    for (;;) {
        const int converted =
            swr_convert(m_resampler.get(), m_converted, m_convertedCapacity,
                        const_cast<const uint8_t**>(input), frames);
        if (converted < 0) {
            error = "Cannot convert the sound: " + AvErrorText(converted);
            return false;
        }
        // Only what was produced is queued; a write short of converted means the FIFO could not
        // grow.
        if (converted > 0 &&
            av_audio_fifo_write(m_queue.get(), reinterpret_cast<void**>(m_converted),
                                converted) < converted) {
            error = "Out of memory for the sound";
            return false;
        }
        // Input is consumed by the first call; a flush repeats until nothing comes.
        if (input != nullptr || converted == 0) return true;
    }
}

bool CVideoAudio::SendFrames(bool all, std::string& error) {
    const AVCodecContext* context = m_codec->Context();
    for (;;) {
        const int queued = av_audio_fifo_size(m_queue.get());
        // Without all, fewer than a frame's worth stays queued for the next Add; with all, the
        // last frame takes whatever is left.
        if (queued == 0 || (!all && queued < m_frameSize)) return true;
        const int samples = std::min(queued, m_frameSize);
        AVFrame* frame = m_frame.get();
        // The frame's earlier buffers are released before new ones are allocated for this frame.
        av_frame_unref(frame);
        frame->nb_samples = samples;
        frame->format = context->sample_fmt;
        frame->sample_rate = context->sample_rate;
        int result = av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
        if (result >= 0) result = av_frame_get_buffer(frame, 0);
        if (result < 0) {
            error = "Out of memory for the sound: " + AvErrorText(result);
            return false;
        }
        if (av_audio_fifo_read(m_queue.get(), reinterpret_cast<void**>(frame->data), samples) <
            samples) {
            error = "Cannot read back the converted sound";
            return false;
        }
        // Timestamps count samples, matching a time base of 1/sample rate: frames of 1024 get 0,
        // 1024, 2048.
        frame->pts = m_nextPts;
        m_nextPts += samples;
        if (!m_codec->Send(frame, error)) return false;
    }
}

}  // namespace kino::player
