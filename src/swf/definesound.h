#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/defineobject.h"

namespace kino::swf {

class CSwfDefineSound;

// SoundFormat of a DefineSound tag holding MP3 frames, the only kind made here.
constexpr uint8_t kSoundFormatMp3 = 2;

// One point of a sound's volume envelope. The levels run from 0 to 32768 in the file,
// held here as their 16 bits: read them as uint16_t.
class CSoundEnvelope {
public:
    int32_t m_pos44 = 0;  // position in 44 kHz samples
    int16_t m_leftLevel = 0;
    int16_t m_rightLevel = 0;
};

// SOUNDINFO sync flags: do not start the sound again while it is playing, or stop it.
inline constexpr uint8_t kSyncNoMultiple = 1;
inline constexpr uint8_t kSyncStop = 2;

// The SOUNDINFO of a StartSound tag: sync flags, in and out points, loops, and the
// envelope, which is written only when m_hasEnvelope is set and it has points (sounds
// made here have none). Copies are deep.
class CSoundInfo {
public:
    CSoundInfo() = default;
    CSoundInfo(const CSoundInfo& other);
    CSoundInfo& operator=(const CSoundInfo& other);
    CSoundInfo(CSoundInfo&&) noexcept = default;
    CSoundInfo& operator=(CSoundInfo&&) noexcept = default;
    ~CSoundInfo() = default;

    uint8_t m_syncFlags = 0;  // low 4 bits: 2 reserved, SyncStop, SyncNoMultiple
    int32_t m_hasEnvelope = 0;
    int32_t m_hasLoops = 0;
    int32_t m_hasOutPoint = 0;
    int32_t m_hasInPoint = 0;
    int32_t m_inPoint = 0;  // samples
    int32_t m_outPoint = 0;
    int16_t m_loopCount = -1;
    std::vector<std::unique_ptr<CSoundEnvelope>> m_envelope;
};

// An event sound character (DefineSound): the bytes of an MP3 file, started by
// StartSound control tags. The data length is m_data's size.
//
// A file read for playing keeps its sounds of every format as they are: m_fromFile set,
// the header's fields below, m_data holding the sound data (for MP3 the frames alone,
// the seek samples before them in m_seekSamples). The writer then writes them as they
// are. Sounds made here leave those fields alone and get them from their MP3 frames.
class CDefineSound : public CDefineObject {
public:
    CDefineSound() = default;
    // Copies length bytes at data (none when data is null).
    CDefineSound(uint8_t format, const uint8_t* data, size_t length);
    CDefineSound(const CDefineSound&) = default;
    CDefineSound& operator=(const CDefineSound&) = default;
    CDefineSound(CDefineSound&&) noexcept = default;
    CDefineSound& operator=(CDefineSound&&) noexcept = default;
    ~CDefineSound() override = default;

    // The DefineSound writer carrying m_id: MP3 data scanned for its header, or an
    // empty sound for another format or data that does not scan. The writer streams
    // m_data, so this object must outlive the writing of the file. m_written is left
    // as it is.
    std::unique_ptr<CSwfDefineSound> MakeWriter() const;
    void AddToWriter(CSwfMovieWriter& writer) override;

    uint8_t m_format = kSoundFormatMp3;
    // Carried through copies and project files, never written to SWF.
    uint8_t m_extra1 = 0;
    uint8_t m_extra2 = 0;
    uint8_t m_extra3 = 0;
    std::vector<uint8_t> m_data;  // the MP3 file bytes

    // Read for playing; not stored in project files.
    uint8_t m_fromFile = 0;
    uint8_t m_rate = 0;     // SoundRate: 0 5.5 kHz, 1 11 kHz, 2 22 kHz, 3 44 kHz
    uint8_t m_is16Bit = 0;  // SoundSize
    uint8_t m_stereo = 0;   // SoundType
    uint32_t m_sampleCount = 0;
    int16_t m_seekSamples = 0;  // MP3: samples of the first frames not to be played
};

}  // namespace kino::swf
