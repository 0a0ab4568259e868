#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "swf/parsemp3.h"
#include "swf/swftag.h"

namespace kino::swf {

class CSoundInfo;

// SOUNDINFO of a StartSound tag: sync flags, then in point, out point and loop count
// where their flags are set. Envelopes are never written, so HasEnvelope is always 0.
class CSwfSoundInfo : public CSwfRecord {
public:
    explicit CSwfSoundInfo(const CSoundInfo& info);
    void Write(CSwfStream& out) override;

private:
    uint8_t syncFlags_;
    bool hasLoops_, hasOutPoint_, hasInPoint_;
    uint32_t inPoint_, outPoint_;
    uint16_t loopCount_;
};

// StartSound (code 15): the sound's id and its SOUNDINFO.
class CSwfStartSound : public CSwfTag {
public:
    CSwfStartSound(uint16_t soundId, std::unique_ptr<CSwfSoundInfo> info)
        : soundId_(soundId), info_(std::move(info)) {}
    void Write(CSwfStream& out) override;

private:
    uint16_t soundId_;
    std::unique_ptr<CSwfSoundInfo> info_;
};

// DefineSound (code 14): the sound's id, format, rate, size and type, the sample count
// and the data: two zero bytes (the seek-sample count of MP3 data) followed by the MP3
// bytes. Data that does not scan as MP3 gives an empty sound: all fields 0, no data.
// The MP3 bytes go out as a chunk of the model's memory, which must stay alive and
// unchanged until the movie file is written.
class CSwfDefineSound : public CSwfDefinitionTag {
public:
    CSwfDefineSound() = default;
    explicit CSwfDefineSound(std::span<const uint8_t> mp3);
    void Write(CSwfStream& out) override;

    const CMp3Scan& Scan() const { return scan_; }

private:
    CMp3Scan scan_;
    std::span<const uint8_t> data_;  // empty unless the scan succeeded
};

}  // namespace kino::swf
