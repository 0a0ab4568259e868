#pragma once

#include <memory>
#include <string>

#include "player/movieencoder.h"
#include "player/videoaudio.h"
#include "player/videocodec.h"
#include "player/videooutput.h"
#include "player/videopicture.h"

namespace kino::player {

enum class VideoKind {
    Mp4,   // H.264 (libx264) with AAC sound, the index up front for playing while loading
    WebM,  // VP9 (libvpx) with Opus sound at 48 kHz
};

// A movie as a video file. Frames are numbered from 0 at the settings' frame rate; odd
// sides are made even by repeating the last column or row (see CVideoPicture).
class CVideoEncoder : public CMovieEncoder {
public:
    static std::unique_ptr<CMovieEncoder> Open(const std::string& path,
                                               const EncoderSettings& settings, VideoKind kind,
                                               std::string& error);

    bool AddFrame(const uint8_t* pixels, int stride) override;
    bool AddAudio(const int16_t* interleavedStereo, size_t frames) override;

protected:
    bool Complete() override;
    void Discard() override { m_output.Discard(); }

private:
    CVideoEncoder(const EncoderSettings& settings, VideoKind kind)
        : CMovieEncoder(settings), m_kind(kind) {}

    bool Start(const std::string& path, std::string& error);
    bool OpenVideo(std::string& error);
    bool OpenAudio(std::string& error);

    const VideoKind m_kind;
    CVideoOutput m_output;
    CVideoCodec m_video;
    CVideoCodec m_audio;
    CVideoPicture m_picture;
    std::unique_ptr<CVideoAudio> m_sound;
    int64_t m_frames = 0;
};

}  // namespace kino::player
