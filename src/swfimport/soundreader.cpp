/*
 * Reads the sound tags from a CSwfInput that stands after a tag's header and turns them into model
 * objects. StartSound and DefineButtonSound translate file ids through CIdMap::Map and share
 * ReadSoundInfo for their SOUNDINFO. DefineSound is the only one that takes an id of its own, and
 * it takes it after all its fields and data are read.
 */
#include "swfimport/soundreader.h"

#include <span>
#include <utility>
#include <vector>

namespace kino::swfimport {

namespace {

// Flag bits in the low nibble of SOUNDINFO's flags byte; the high nibble holds the sync flags. For
// example, flags 0x29 give sync 2, an envelope (0x08) and an in point (0x01).
constexpr uint8_t kHasEnvelope = 0x08;
constexpr uint8_t kHasLoops = 0x04;
constexpr uint8_t kHasOutPoint = 0x02;
constexpr uint8_t kHasInPoint = 0x01;

// Copies into an owned vector because ReadRest's span points into the file's bytes, whose pages
// may be given back as the reading moves on.
std::vector<uint8_t> Rest(CSwfInput& in) {
    const std::span<const uint8_t> bytes = in.ReadRest();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

std::unique_ptr<swf::CDefineSound> ReadDefineSound(CSwfInput& in, CIdMap& ids) {
    auto sound = std::make_unique<swf::CDefineSound>();
    const uint16_t fileId = in.ReadU16();
    sound->m_fromFile = 1;
    // These four bit fields (4+2+1+1) fill exactly one byte, so the following ReadU32 leaves no
    // bits behind.
    sound->m_format = static_cast<uint8_t>(in.ReadUBits(4));
    sound->m_rate = static_cast<uint8_t>(in.ReadUBits(2));
    sound->m_is16Bit = static_cast<uint8_t>(in.ReadUBits(1));
    sound->m_stereo = static_cast<uint8_t>(in.ReadUBits(1));
    sound->m_sampleCount = in.ReadU32();
    // Only MP3 carries the seek samples, so for MP3 m_data starts after them.
    if (sound->m_format == swf::kSoundFormatMp3) sound->m_seekSamples = in.ReadS16();
    sound->m_data = Rest(in);
    // The id is taken last: a read past the tag throws before it, and no id is used up. When no id
    // is left, the data already read is dropped with the nullptr.
    const std::optional<uint16_t> id = ids.DefinePlayOnly(fileId);
    if (!id) return nullptr;
    sound->m_id = static_cast<int16_t>(*id);
    return sound;
}

swf::CSoundInfo ReadSoundInfo(CSwfInput& in) {
    swf::CSoundInfo info;
    const uint8_t flags = in.ReadU8();
    info.m_syncFlags = static_cast<uint8_t>(flags >> 4);
    info.m_hasEnvelope = (flags & kHasEnvelope) != 0 ? 1 : 0;
    info.m_hasLoops = (flags & kHasLoops) != 0 ? 1 : 0;
    info.m_hasOutPoint = (flags & kHasOutPoint) != 0 ? 1 : 0;
    info.m_hasInPoint = (flags & kHasInPoint) != 0 ? 1 : 0;
    // Optional fields follow in a fixed order (in point, out point, loops, envelope), each only
    // when its flag is set. A field whose flag is clear keeps its default.
    if (info.m_hasInPoint) info.m_inPoint = static_cast<int32_t>(in.ReadU32());
    if (info.m_hasOutPoint) info.m_outPoint = static_cast<int32_t>(in.ReadU32());
    if (info.m_hasLoops) info.m_loopCount = in.ReadS16();
    if (info.m_hasEnvelope) {
        const uint8_t points = in.ReadU8();
        // The count is one byte, so at most 255 points of 8 bytes each.
        for (uint8_t i = 0; i < points; ++i) {
            auto point = std::make_unique<swf::CSoundEnvelope>();
            point->m_pos44 = static_cast<int32_t>(in.ReadU32());
            point->m_leftLevel = in.ReadS16();
            point->m_rightLevel = in.ReadS16();
            info.m_envelope.push_back(std::move(point));
        }
    }
    return info;
}

std::unique_ptr<swf::CCTStartSound> ReadStartSound(CSwfInput& in, const CIdMap& ids) {
    auto start = std::make_unique<swf::CCTStartSound>(static_cast<int16_t>(ids.Map(in.ReadU16())));
    start->m_soundInfo = ReadSoundInfo(in);
    return start;
}

std::unique_ptr<swf::CCTSoundStreamHead> ReadSoundStreamHead(CSwfInput& in, int code) {
    auto head = std::make_unique<swf::CCTSoundStreamHead>(static_cast<int16_t>(code));
    // The first byte holds the playback fields below its 4 reserved bits; the second byte holds
    // the stream's own format.
    in.ReadUBits(4);  // reserved
    head->m_playbackRate = static_cast<uint8_t>(in.ReadUBits(2));
    head->m_playback16Bit = static_cast<uint8_t>(in.ReadUBits(1));
    head->m_playbackStereo = static_cast<uint8_t>(in.ReadUBits(1));
    head->m_format = static_cast<uint8_t>(in.ReadUBits(4));
    head->m_rate = static_cast<uint8_t>(in.ReadUBits(2));
    head->m_is16Bit = static_cast<uint8_t>(in.ReadUBits(1));
    head->m_stereo = static_cast<uint8_t>(in.ReadUBits(1));
    head->m_sampleCount = in.ReadU16();
    // Only MP3 streams have it, and not every file gives it them.
    if (head->m_format == swf::kSoundFormatMp3 && in.Remaining() >= 2) {
        head->m_hasLatencySeek = 1;
        head->m_latencySeek = in.ReadS16();
    }
    return head;
}

std::unique_ptr<swf::CCTSoundStreamBlock> ReadSoundStreamBlock(CSwfInput& in) {
    // The block keeps every byte up to the tag's end.
    return std::make_unique<swf::CCTSoundStreamBlock>(Rest(in));
}

ButtonSoundTag ReadDefineButtonSound(CSwfInput& in, const CIdMap& ids) {
    ButtonSoundTag tag;
    tag.buttonId = ids.Map(in.ReadU16());
    for (swf::CButtonSound& sound : tag.sounds) {
        const uint16_t fileId = in.ReadU16();
        // File id 0 means no sound for this entry and no SOUNDINFO follows it, so the entry keeps
        // its defaults.
        if (fileId == 0) continue;
        sound.m_soundId = static_cast<int16_t>(ids.Map(fileId));
        sound.m_soundInfo = ReadSoundInfo(in);
    }
    return tag;
}

}  // namespace kino::swfimport
