#pragma once

#include <cstdint>
#include <memory>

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

}  // namespace kino::swf
