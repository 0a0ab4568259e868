#pragma once

#include <string>

#include "player/videoav.h"
#include "player/videooutput.h"

namespace kino::player {

// One encoder feeding one stream of a movie file: Create, set the context's fields, Open,
// then Send frames; Send(nullptr) drains what the encoder still holds.
class CVideoCodec {
public:
    // The encoder named encoderName ("libx264", "aac", "gif", ...).
    bool Create(const char* encoderName, std::string& error);

    AVCodecContext* Context() const { return m_context.get(); }
    const AVCodec* Codec() const { return m_codec; }

    // Opens the encoder with its private options (consumed) and adds its stream to output.
    bool Open(AVDictionary** options, CVideoOutput& output, std::string& error);

    // Encodes frame and writes every packet that comes out; nullptr flushes the encoder.
    bool Send(const AVFrame* frame, std::string& error);

    // Packets written so far.
    int64_t Packets() const { return m_packets; }

private:
    const char* m_name = "";
    const AVCodec* m_codec = nullptr;
    AvCodecContextPtr m_context;
    AvPacketPtr m_packet;
    CVideoOutput* m_output = nullptr;
    AVStream* m_stream = nullptr;
    int64_t m_packets = 0;
    bool m_flushed = false;
};

}  // namespace kino::player
