/*
 * Writes one movie through an FFmpeg muxer into a temporary file created beside the target, then
 * renames that file over the target. Calls go Open, then AddStream for each opened encoder,
 * WriteHeader, WritePacket for every packet, and finally Commit. Discard, which the destructor
 * also runs, frees the muxer and deletes any temporary file still named. m_headerWritten decides
 * whether a trailer may be written, and m_tempPath stays set until the rename succeeds, so a
 * failed or abandoned movie never replaces the target.
 */
#include "player/videooutput.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kino::player {

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Opens by the file protocol whatever the name holds (a ':' would otherwise name one).
std::string FileUrl(const std::string& path) { return "file:" + path; }

}  // namespace

// After a successful Commit only the muxer context is left to free here, because the rename
// cleared the temporary path.
CVideoOutput::~CVideoOutput() { Discard(); }

bool CVideoOutput::Open(const std::string& path, const char* formatName, std::string& error) {
    if (path.empty()) {
        error = "No movie file name";
        return false;
    }
    // Stored before anything can fail, so that every later error message names the target rather
    // than the temporary file.
    m_path = path;
    // mkstemp replaces the six X's with unique characters and creates the file exclusively, so two
    // movies written to the same target get separate temporary files.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "Cannot write " + Quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    m_tempPath = temp;
    // mkstemp makes the file private to the user; a movie gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);

    const std::string url = FileUrl(m_tempPath);
    // The muxer is chosen by formatName because the temporary name's random suffix says nothing
    // about the format.
    int result = avformat_alloc_output_context2(&m_context, nullptr, formatName, url.c_str());
    if (result < 0 || m_context == nullptr) {
        error = std::string("No ") + formatName + " writer: " + AvErrorText(result);
        return false;
    }
    result = avio_open2(&m_context->pb, url.c_str(), AVIO_FLAG_WRITE, nullptr, nullptr);
    if (result < 0) {
        error = "Cannot write " + Quoted(path) + ": " + AvErrorText(result);
        return false;
    }
    return true;
}

bool CVideoOutput::WantsGlobalHeader() const {
    return m_context != nullptr && (m_context->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

AVStream* CVideoOutput::AddStream(const AVCodecContext* encoder, std::string& error) {
    AVStream* stream = avformat_new_stream(m_context, nullptr);
    if (stream == nullptr) {
        error = "Out of memory for a movie stream";
        return nullptr;
    }
    const int result = avcodec_parameters_from_context(stream->codecpar, encoder);
    if (result < 0) {
        error = "Cannot set up a movie stream: " + AvErrorText(result);
        return nullptr;
    }
    stream->time_base = encoder->time_base;  // a hint; the muxer may choose another
    if (encoder->codec_type == AVMEDIA_TYPE_VIDEO) stream->avg_frame_rate = encoder->framerate;
    return stream;
}

bool CVideoOutput::WriteHeader(AVDictionary** options, std::string& error) {
    const int result = avformat_write_header(m_context, options);
    if (result < 0) {
        error = "Cannot write the header of " + Quoted(m_path) + ": " + AvErrorText(result);
        return false;
    }
    m_headerWritten = true;
    return true;
}

bool CVideoOutput::WritePacket(AVPacket* packet, AVRational encoderTimeBase, AVStream* stream,
                               std::string& error) {
    // Converts the times from the encoder's time base to the one the muxer settled on; for
    // example, if the muxer chose 1/12800, a pts of 3 in 1/25 becomes 1536.
    av_packet_rescale_ts(packet, encoderTimeBase, stream->time_base);
    packet->stream_index = stream->index;
    const int result = av_interleaved_write_frame(m_context, packet);
    if (result < 0) {
        error = "Cannot write " + Quoted(m_path) + ": " + AvErrorText(result);
        return false;
    }
    return true;
}

bool CVideoOutput::Commit(std::string& error) {
    if (m_context == nullptr || !m_headerWritten) {
        error = "The movie " + Quoted(m_path) + " was never started";
        return false;
    }
    // The trailer's error takes precedence over the close error, but the file is closed in both
    // cases.
    int result = av_write_trailer(m_context);
    // Cleared before closing, so a later Discard does not write the trailer a second time.
    m_headerWritten = false;
    const int closed = avio_closep(&m_context->pb);
    if (result >= 0) result = closed;
    if (result < 0) {
        error = "Cannot write " + Quoted(m_path) + ": " + AvErrorText(result);
        return false;
    }
    // The temporary file is in the target's folder, so the rename replaces the target in one step.
    if (std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        error = "Cannot write " + Quoted(m_path) + ": " + std::strerror(errno);
        return false;
    }
    // Cleared so that Discard and the destructor leave the finished movie in place.
    m_tempPath.clear();
    return true;
}

void CVideoOutput::Discard() {
    if (m_context != nullptr) {
        // Freeing the context frees the queued packets and the muxer's own state.
        if (m_headerWritten && m_trailerOnDiscard) av_write_trailer(m_context);
        m_headerWritten = false;
        avio_closep(&m_context->pb);
        avformat_free_context(m_context);
        m_context = nullptr;
    }
    // Reached for an output that never committed, including one whose Open failed after mkstemp.
    if (!m_tempPath.empty()) {
        std::remove(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

}  // namespace kino::player
