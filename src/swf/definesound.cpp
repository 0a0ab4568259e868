/*
 * Copies sound data and decides how each DefineSound is written. A sound read from a file keeps
 * its header fields and bytes. An MP3 made here is handed to the writer to scan, and any other
 * format becomes an empty sound. SOUNDINFO copies clone their envelope points.
 */
#include "swf/definesound.h"

#include "swf/swfmoviewriter.h"
#include "swf/swfsoundwriters.h"

namespace kino::swf {

CSoundInfo::CSoundInfo(const CSoundInfo& other)
    : m_syncFlags(other.m_syncFlags),
      m_hasEnvelope(other.m_hasEnvelope),
      m_hasLoops(other.m_hasLoops),
      m_hasOutPoint(other.m_hasOutPoint),
      m_hasInPoint(other.m_hasInPoint),
      m_inPoint(other.m_inPoint),
      m_outPoint(other.m_outPoint),
      m_loopCount(other.m_loopCount) {
    m_envelope.reserve(other.m_envelope.size());
    // Null envelope entries are dropped, so a copy can hold fewer points than its source.
    for (const auto& point : other.m_envelope)
        if (point) m_envelope.push_back(std::make_unique<CSoundEnvelope>(*point));
}

CSoundInfo& CSoundInfo::operator=(const CSoundInfo& other) {
    // The deep copy is built first and then moved in. A clone that throws therefore leaves this
    // object as it was.
    if (this != &other) *this = CSoundInfo(other);
    return *this;
}

CDefineSound::CDefineSound(uint8_t format, const uint8_t* data, size_t length) : m_format(format) {
    if (data != nullptr) m_data.assign(data, data + length);
}

std::unique_ptr<CSwfDefineSound> CDefineSound::MakeWriter() const {
    std::unique_ptr<CSwfDefineSound> writer;
    // The file flag is checked before the format. A read MP3 is written as read, with its seek
    // samples, and is not scanned again.
    if (m_fromFile != 0) {
        writer = CSwfDefineSound::AsRead({m_format, m_rate, m_is16Bit, m_stereo, m_sampleCount},
                                         m_seekSamples, m_data);
    } else if (m_format == kSoundFormatMp3) {
        writer = std::make_unique<CSwfDefineSound>(m_data);
    } else {
        writer = std::make_unique<CSwfDefineSound>();
    }
    writer->SetCharacterId(m_id);
    return writer;
}

void CDefineSound::AddToWriter(CSwfMovieWriter& writer) { writer.Add(MakeWriter()); }

}  // namespace kino::swf
