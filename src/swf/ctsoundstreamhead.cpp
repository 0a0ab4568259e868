/*
 * Builds the writer for a SoundStreamHead or SoundStreamHead2 tag by copying the stored playback
 * and stream fields into a SwfStreamFormat. The tag code is passed along unchanged, so the writer
 * knows which of the two tags to emit.
 */
#include "swf/ctsoundstreamhead.h"

#include "swf/swfsoundwriters.h"

namespace kino::swf {

std::unique_ptr<CSwfTag> CCTSoundStreamHead::CreateWriter() const {
    SwfStreamFormat format;
    format.playbackRate = m_playbackRate;
    format.playback16Bit = m_playback16Bit;
    format.playbackStereo = m_playbackStereo;
    format.format = m_format;
    format.rate = m_rate;
    format.is16Bit = m_is16Bit;
    format.stereo = m_stereo;
    format.sampleCount = m_sampleCount;
    // The flag is stored as a byte, so any nonzero value counts as set.
    format.hasLatencySeek = m_hasLatencySeek != 0;
    format.latencySeek = m_latencySeek;
    return std::make_unique<CSwfSoundStreamHead>(m_code, format);
}

std::unique_ptr<CControlTag> CCTSoundStreamHead::Clone() const {
    return std::make_unique<CCTSoundStreamHead>(*this);
}

}  // namespace kino::swf
