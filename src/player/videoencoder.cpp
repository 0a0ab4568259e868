#include "player/videoencoder.h"

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace kino::player {

namespace {

// H.264: CRF 20 keeps rendered edges and text clean at a fraction of the size of lower
// values. On presentation frames the "medium" preset takes no more time than "faster"
// (most of the picture is still or moves as a whole) and makes the file a little smaller.
constexpr const char* kH264Crf = "20";
constexpr const char* kH264Preset = "medium";
// VP9 in constant-quality mode (a bit rate of 0 lets the CRF alone decide). Speed 4 of
// the "good" deadline: slower speeds make files a sixth smaller for a third more time,
// too much for large frames; row threads use more than one core per tile column.
constexpr const char* kVp9Crf = "32";
constexpr const char* kVp9Speed = "4";
constexpr int64_t kAacBitRate = 160000;
constexpr int64_t kOpusBitRate = 128000;
constexpr int kOpusRate = 48000;
// A key frame at least every 5 seconds, so that seeking in a player stays quick.
constexpr int kKeyFrameSeconds = 5;

// The encoder's first sample format among those of wanted, else its first one.
AVSampleFormat SampleFormat(const AVCodec* codec, std::initializer_list<AVSampleFormat> wanted) {
    if (codec->sample_fmts == nullptr) return *wanted.begin();
    for (const AVSampleFormat format : wanted)
        for (const AVSampleFormat* each = codec->sample_fmts; *each != AV_SAMPLE_FMT_NONE; ++each)
            if (*each == format) return format;
    return codec->sample_fmts[0];
}

}  // namespace

std::unique_ptr<CMovieEncoder> CVideoEncoder::Open(const std::string& path,
                                                   const EncoderSettings& settings,
                                                   VideoKind kind, std::string& error) {
    std::unique_ptr<CVideoEncoder> encoder(new CVideoEncoder(settings, kind));
    if (!encoder->Start(path, error)) return nullptr;
    return encoder;
}

bool CVideoEncoder::Start(const std::string& path, std::string& error) {
    if (!m_output.Open(path, m_kind == VideoKind::Mp4 ? "mp4" : "webm", error)) return false;
    if (!m_picture.Create(m_settings.width, m_settings.height, error)) return false;
    if (!OpenVideo(error)) return false;
    if (m_settings.audio && !OpenAudio(error)) return false;
    AVDictionary* options = nullptr;
    // The index before the media, so that a browser can start playing while it loads.
    if (m_kind == VideoKind::Mp4) av_dict_set(&options, "movflags", "+faststart", 0);
    const bool written = m_output.WriteHeader(&options, error);
    av_dict_free(&options);
    return written;
}

bool CVideoEncoder::OpenVideo(std::string& error) {
    if (!m_video.Create(m_kind == VideoKind::Mp4 ? "libx264" : "libvpx-vp9", error)) return false;
    AVCodecContext* context = m_video.Context();
    context->width = CVideoPicture::EvenSide(m_settings.width);
    context->height = CVideoPicture::EvenSide(m_settings.height);
    context->sample_aspect_ratio = AVRational{1, 1};
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = AVRational{m_settings.frameRateDen, m_settings.frameRateNum};
    context->framerate = AVRational{m_settings.frameRateNum, m_settings.frameRateDen};
    context->gop_size = static_cast<int>(std::clamp<int64_t>(
        int64_t{kKeyFrameSeconds} * m_settings.frameRateNum / m_settings.frameRateDen, 1, 5000));
    context->thread_count = m_settings.threads;
    CVideoPicture::TagColours(context);

    AVDictionary* options = nullptr;
    if (m_kind == VideoKind::Mp4) {
        av_dict_set(&options, "crf", kH264Crf, 0);
        av_dict_set(&options, "preset", kH264Preset, 0);
    } else {
        context->bit_rate = 0;
        av_dict_set(&options, "crf", kVp9Crf, 0);
        av_dict_set(&options, "deadline", "good", 0);
        av_dict_set(&options, "cpu-used", kVp9Speed, 0);
        av_dict_set(&options, "row-mt", "1", 0);
    }
    const bool opened = m_video.Open(&options, m_output, error);
    av_dict_free(&options);
    return opened;
}

bool CVideoEncoder::OpenAudio(std::string& error) {
    const bool mp4 = m_kind == VideoKind::Mp4;
    if (!m_audio.Create(mp4 ? "aac" : "libopus", error)) return false;
    AVCodecContext* context = m_audio.Context();
    context->sample_rate = mp4 ? kEncoderAudioRate : kOpusRate;
    context->time_base = AVRational{1, context->sample_rate};
    context->sample_fmt =
        SampleFormat(m_audio.Codec(), {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_S16});
    av_channel_layout_default(&context->ch_layout, kEncoderAudioChannels);
    context->bit_rate = mp4 ? kAacBitRate : kOpusBitRate;
    context->thread_count = 1;
    if (!m_audio.Open(nullptr, m_output, error)) return false;
    m_sound = std::make_unique<CVideoAudio>();
    return m_sound->Create(m_audio, error);
}

bool CVideoEncoder::AddFrame(const uint8_t* pixels, int stride) {
    if (!CheckFrame(pixels, stride)) return false;
    std::string error;
    AVFrame* frame = m_picture.Convert(pixels, stride, error);
    if (frame == nullptr) return Fail(error);
    frame->pts = m_frames;
    if (!m_video.Send(frame, error)) return Fail(error);
    ++m_frames;
    return true;
}

bool CVideoEncoder::AddAudio(const int16_t* interleavedStereo, size_t frames) {
    if (!CheckOpen()) return false;
    if (!m_sound || frames == 0) return true;
    if (interleavedStereo == nullptr) return Fail("No sound samples");
    std::string error;
    return m_sound->Add(interleavedStereo, frames, error) || Fail(error);
}

bool CVideoEncoder::Complete() {
    if (m_frames == 0) return Fail("The movie has no frames");
    std::string error;
    if (!m_video.Send(nullptr, error)) return Fail(error);
    if (m_sound && !m_sound->Finish(error)) return Fail(error);
    return m_output.Commit(error) || Fail(error);
}

}  // namespace kino::player
