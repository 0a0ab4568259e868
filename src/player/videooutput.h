#pragma once

#include <string>

#include "player/videoav.h"

namespace kino::player {

// One movie file written by an FFmpeg muxer. The muxer writes to a new temporary file
// beside the target (same folder, so the final rename is atomic); Commit completes the
// file and renames it over the target. Destroying an output that was not committed
// removes the temporary file, so the target is never left half written.
class CVideoOutput {
public:
    CVideoOutput() = default;
    ~CVideoOutput();
    CVideoOutput(const CVideoOutput&) = delete;
    CVideoOutput& operator=(const CVideoOutput&) = delete;

    // Creates the temporary file for path and the muxer formatName ("mp4", "webm", "gif").
    bool Open(const std::string& path, const char* formatName, std::string& error);

    AVFormatContext* Context() const { return m_context; }

    // True when the codecs must put their set-up data into the file header
    // (AV_CODEC_FLAG_GLOBAL_HEADER).
    bool WantsGlobalHeader() const;

    // A stream carrying what the opened encoder makes.
    AVStream* AddStream(const AVCodecContext* encoder, std::string& error);

    // After the last AddStream; options are the muxer's (consumed).
    bool WriteHeader(AVDictionary** options, std::string& error);

    // Writes one encoded packet of stream, its times in the encoder's time base.
    bool WritePacket(AVPacket* packet, AVRational encoderTimeBase, AVStream* stream,
                     std::string& error);

    // Writes the trailer, closes the file and puts it under the target's name.
    bool Commit(std::string& error);

    // Frees the muxer and removes the temporary file (also on destruction).
    void Discard();

    // For muxers that free what they hold back only in their trailer (GIF keeps the last
    // frame until it knows its delay): Discard then writes the trailer into the file it
    // removes anyway.
    void SetTrailerOnDiscard() { m_trailerOnDiscard = true; }

private:
    std::string m_path;
    std::string m_tempPath;
    AVFormatContext* m_context = nullptr;
    bool m_headerWritten = false;
    bool m_trailerOnDiscard = false;
};

}  // namespace kino::player
