/*
 * Writes the sound tags of a movie: StartSound with its SOUNDINFO, DefineSound, SoundStreamHead or
 * SoundStreamHead2, and SoundStreamBlock. Each tag writer builds its body in a separate CSwfStream
 * and then writes the tag header with that body's size, so the length is known before output.
 * CSwfSoundInfo copies and narrows the model's CSoundInfo at construction. CSwfDefineSound gets
 * its header either by scanning MP3 data with ParseMp3 or, through AsRead, from a file's own
 * header fields. Sound data is added to bodies with AddChunk from spans into the model's memory.
 */
#include "swf/swfsoundwriters.h"

#include <climits>

#include "swf/definesound.h"
#include "swf/swfcodes.h"
#include "swf/swfstream.h"

namespace kino::swf {

namespace {

// The envelope count is written as a single byte.
constexpr size_t kMaxEnvelopePoints = 0xFF;

}  // namespace

// Only the low four bits of the sync flags are kept, to fit the four-bit field in Write; the other
// values are narrowed to their field sizes.
CSwfSoundInfo::CSwfSoundInfo(const CSoundInfo& info)
    : syncFlags_(static_cast<uint8_t>(info.m_syncFlags & 0x0F)),
      hasLoops_(info.m_hasLoops != 0),
      hasOutPoint_(info.m_hasOutPoint != 0),
      hasInPoint_(info.m_hasInPoint != 0),
      inPoint_(static_cast<uint32_t>(info.m_inPoint)),
      outPoint_(static_cast<uint32_t>(info.m_outPoint)),
      loopCount_(static_cast<uint16_t>(info.m_loopCount)) {
    if (info.m_hasEnvelope == 0) return;
    // Null points are skipped. Once 255 points are kept, the rest are passed over rather than
    // ending the loop, so the envelope holds the first 255 non-null points.
    for (const auto& point : info.m_envelope) {
        if (!point || envelope_.size() == kMaxEnvelopePoints) continue;
        envelope_.push_back({static_cast<uint32_t>(point->m_pos44),
                             static_cast<uint16_t>(point->m_leftLevel),
                             static_cast<uint16_t>(point->m_rightLevel)});
    }
}

void CSwfSoundInfo::Write(CSwfStream& out) {
    // The four flag bits after the sync bits complete one byte, so the DWord and word fields that
    // follow start aligned. HasEnvelope comes from the kept points, not the model flag: a flagged
    // envelope with no usable points writes 0 and no count.
    out.WriteBits(syncFlags_, 4);
    out.WriteBits(envelope_.empty() ? 0 : 1, 1);
    out.WriteBits(hasLoops_ ? 1 : 0, 1);
    out.WriteBits(hasOutPoint_ ? 1 : 0, 1);
    out.WriteBits(hasInPoint_ ? 1 : 0, 1);
    if (hasInPoint_) out.WriteDWord(inPoint_);
    if (hasOutPoint_) out.WriteDWord(outPoint_);
    if (hasLoops_) out.WriteWord(loopCount_);
    if (envelope_.empty()) return;
    out.WriteByte(static_cast<uint32_t>(envelope_.size()));
    for (const Point& p : envelope_) {
        out.WriteDWord(p.pos44);
        out.WriteWord(p.left);
        out.WriteWord(p.right);
    }
}

void CSwfStartSound::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(soundId_);
    // Without a sound info only the id is written.
    if (info_) info_->Write(body);
    out.WriteTagHeader(kTagStartSound, body.TotalSize(), &body);
}

CSwfDefineSound::CSwfDefineSound(std::span<const uint8_t> mp3) {
    // The tag's length field must hold the data with the 9 bytes before it.
    if (mp3.size() > static_cast<size_t>(INT32_MAX) - 16) {
        // Data this long is neither scanned nor kept: the scan keeps its default fields apart from
        // this trace, and data_ stays empty.
        scan_.trace = "Sound data too long\n";
        return;
    }
    scan_ = ParseMp3(mp3);
    // Data is kept only when the scan accepts it, so a failed scan writes the header fields but no
    // seek word and no data.
    if (scan_.ok) data_ = mp3;
}

std::unique_ptr<CSwfDefineSound> CSwfDefineSound::AsRead(const SwfSoundHeader& header,
                                                         int16_t seekSamples,
                                                         std::span<const uint8_t> data) {
    auto writer = std::make_unique<CSwfDefineSound>();
    // The file's header fields are stored in scan_ so that Write can emit them; scan_.ok is not
    // set here because the asRead_ branch does not read it.
    writer->asRead_ = true;
    writer->scan_.format = header.format;
    writer->scan_.rate = header.rate;
    writer->scan_.size = header.size;
    writer->scan_.type = header.type;
    writer->scan_.sampleCount = header.sampleCount;
    writer->seekSamples_ = seekSamples;
    // Oversized data leaves data_ empty, but the header is still written.
    if (data.size() <= static_cast<size_t>(INT32_MAX) - 16) writer->data_ = data;
    return writer;
}

void CSwfDefineSound::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    if (asRead_) {
        // Format, rate, size and type make eight bits, so the sample count starts byte-aligned.
        body.WriteBits(scan_.format, 4);
        body.WriteBits(scan_.rate, 2);
        body.WriteBits(scan_.size, 1);
        body.WriteBits(scan_.type, 1);
        body.WriteDWord(scan_.sampleCount);
        // Only MP3 data carries the seek-sample word, taken here as the file gave it.
        if (scan_.format == kSoundFormatMp3) body.WriteWord(static_cast<uint16_t>(seekSamples_));
        body.AddChunk(data_.data(), static_cast<int32_t>(data_.size()));
        out.WriteTagHeader(kTagDefineSound, body.TotalSize(), &body);
        return;
    }
    body.WriteBits(scan_.format, 4);
    body.WriteBits(scan_.rate, 2);
    body.WriteBits(scan_.size, 1);
    body.WriteBits(scan_.type, 1);
    body.WriteDWord(scan_.sampleCount);
    // A scanned sound always writes a seek count of zero before its data.
    if (scan_.ok) {
        body.WriteWord(0);  // seek samples
        body.AddChunk(data_.data(), static_cast<int32_t>(data_.size()));
    }
    out.WriteTagHeader(kTagDefineSound, body.TotalSize(), &body);
}

void CSwfSoundStreamHead::Write(CSwfStream& out) {
    CSwfStream body;
    // Two groups of eight bits, playback settings then stream settings, so the sample-count word
    // starts aligned.
    body.WriteBits(0, 4);  // reserved
    body.WriteBits(format_.playbackRate, 2);
    body.WriteBits(format_.playback16Bit, 1);
    body.WriteBits(format_.playbackStereo, 1);
    body.WriteBits(format_.format, 4);
    body.WriteBits(format_.rate, 2);
    body.WriteBits(format_.is16Bit, 1);
    body.WriteBits(format_.stereo, 1);
    body.WriteWord(format_.sampleCount);
    if (format_.hasLatencySeek) body.WriteWord(static_cast<uint16_t>(format_.latencySeek));
    // code_ selects between the two head tags; the body is the same for both.
    out.WriteTagHeader(code_, body.TotalSize(), &body);
}

void CSwfSoundStreamBlock::Write(CSwfStream& out) {
    CSwfStream body;
    // Data too long for a tag leaves the block empty, and the tag is still written with a
    // zero-length body.
    if (data_.size() <= static_cast<size_t>(INT32_MAX) - 16)
        body.AddChunk(data_.data(), static_cast<int32_t>(data_.size()));
    out.WriteTagHeader(kTagSoundStreamBlock, body.TotalSize(), &body);
}

}  // namespace kino::swf
