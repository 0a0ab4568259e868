#include "swf/swfsoundwriters.h"

#include <climits>

#include "swf/definesound.h"
#include "swf/swfcodes.h"
#include "swf/swfstream.h"

namespace kino::swf {

CSwfSoundInfo::CSwfSoundInfo(const CSoundInfo& info)
    : syncFlags_(static_cast<uint8_t>(info.m_syncFlags & 0x0F)),
      hasLoops_(info.m_hasLoops != 0),
      hasOutPoint_(info.m_hasOutPoint != 0),
      hasInPoint_(info.m_hasInPoint != 0),
      inPoint_(static_cast<uint32_t>(info.m_inPoint)),
      outPoint_(static_cast<uint32_t>(info.m_outPoint)),
      loopCount_(static_cast<uint16_t>(info.m_loopCount)) {}

void CSwfSoundInfo::Write(CSwfStream& out) {
    out.WriteBits(syncFlags_, 4);
    out.WriteBits(0, 1);  // HasEnvelope
    out.WriteBits(hasLoops_ ? 1 : 0, 1);
    out.WriteBits(hasOutPoint_ ? 1 : 0, 1);
    out.WriteBits(hasInPoint_ ? 1 : 0, 1);
    if (hasInPoint_) out.WriteDWord(inPoint_);
    if (hasOutPoint_) out.WriteDWord(outPoint_);
    if (hasLoops_) out.WriteWord(loopCount_);
}

void CSwfStartSound::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(soundId_);
    if (info_) info_->Write(body);
    out.WriteTagHeader(kTagStartSound, body.TotalSize(), &body);
}

CSwfDefineSound::CSwfDefineSound(std::span<const uint8_t> mp3) {
    // The tag's length field must hold the data with the 9 bytes before it.
    if (mp3.size() > static_cast<size_t>(INT32_MAX) - 16) {
        scan_.trace = "Sound data too long\n";
        return;
    }
    scan_ = ParseMp3(mp3);
    if (scan_.ok) data_ = mp3;
}

void CSwfDefineSound::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    body.WriteBits(scan_.format, 4);
    body.WriteBits(scan_.rate, 2);
    body.WriteBits(scan_.size, 1);
    body.WriteBits(scan_.type, 1);
    body.WriteDWord(scan_.sampleCount);
    if (scan_.ok) {
        body.WriteWord(0);  // seek samples
        body.AddChunk(data_.data(), static_cast<int32_t>(data_.size()));
    }
    out.WriteTagHeader(kTagDefineSound, body.TotalSize(), &body);
}

}  // namespace kino::swf
