/*
 * Wraps one FFmpeg encoder writing one stream of a movie file. Create finds the encoder by name
 * and allocates its context and a reusable packet, Open opens it and adds its stream to a
 * CVideoOutput, and Send pushes a frame and writes every packet then ready. After a flush no
 * further frame is taken, and a second flush returns true without doing anything.
 */
#include "player/videocodec.h"

namespace kino::player {

bool CVideoCodec::Create(const char* encoderName, std::string& error) {
    m_name = encoderName;
    m_codec = avcodec_find_encoder_by_name(encoderName);
    if (m_codec == nullptr) {
        error = std::string("The encoder ") + encoderName + " is not available";
        return false;
    }
    m_context.reset(avcodec_alloc_context3(m_codec));
    m_packet.reset(av_packet_alloc());
    if (!m_context || !m_packet) {
        error = std::string("Out of memory for the encoder ") + encoderName;
        return false;
    }
    return true;
}

bool CVideoCodec::Open(AVDictionary** options, CVideoOutput& output, std::string& error) {
    // The flag must be set before avcodec_open2 so the encoder puts its headers in the context for
    // the container.
    if (output.WantsGlobalHeader()) m_context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int result = avcodec_open2(m_context.get(), m_codec, options);
    if (result < 0) {
        error = std::string("Cannot open the encoder ") + m_name + ": " + AvErrorText(result);
        return false;
    }
    // m_output is set only once the encoder is open, so Send refuses an encoder that was never
    // opened.
    m_output = &output;
    m_stream = output.AddStream(m_context.get(), error);
    return m_stream != nullptr;
}

bool CVideoCodec::Send(const AVFrame* frame, std::string& error) {
    if (m_output == nullptr) {
        error = std::string("The encoder ") + m_name + " is not open";
        return false;
    }
    if (m_flushed) return frame == nullptr;  // a second flush has nothing left
    // The encoder counts as flushed even if sending the flush fails.
    if (frame == nullptr) m_flushed = true;
    int result = avcodec_send_frame(m_context.get(), frame);
    if (result < 0) {
        error = std::string("The encoder ") + m_name + " failed: " + AvErrorText(result);
        return false;
    }
    for (;;) {
        result = avcodec_receive_packet(m_context.get(), m_packet.get());
        // EAGAIN means the encoder needs more input, and EOF that a flush is complete; in both
        // cases this call is done.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) {
            error = std::string("The encoder ") + m_name + " failed: " + AvErrorText(result);
            return false;
        }
        const bool written =
            m_output->WritePacket(m_packet.get(), m_context->time_base, m_stream, error);
        // Unreferenced every time, so the same packet serves the next receive even after a failed
        // write.
        av_packet_unref(m_packet.get());
        if (!written) return false;
        // Only packets written count.
        ++m_packets;
    }
}

}  // namespace kino::player
