#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "swf/parsemp3.h"
#include "swf/swftag.h"

namespace kino::swf {

class CSoundInfo;

// SOUNDINFO of a StartSound tag: sync flags, then in point, out point, loop count and
// envelope where their flags are set. HasEnvelope is written only with envelope points
// (at most 255, the count byte's limit), so a sound info made here never has one.
class CSwfSoundInfo : public CSwfRecord {
public:
    explicit CSwfSoundInfo(const CSoundInfo& info);
    void Write(CSwfStream& out) override;

private:
    struct Point {
        uint32_t pos44;
        uint16_t left, right;
    };

    uint8_t syncFlags_;
    bool hasLoops_, hasOutPoint_, hasInPoint_;
    uint32_t inPoint_, outPoint_;
    uint16_t loopCount_;
    std::vector<Point> envelope_;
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

// The header fields of a DefineSound tag as a file gives them.
struct SwfSoundHeader {
    uint8_t format = 0;  // SoundFormat
    uint8_t rate = 0;    // SoundRate
    uint8_t size = 0;    // SoundSize: 1 16-bit
    uint8_t type = 0;    // SoundType: 1 stereo
    uint32_t sampleCount = 0;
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
    // A sound of a file written back as read: the header as given, the seek samples
    // before the data for MP3, the data as a chunk. Data too long for a tag is left out.
    static std::unique_ptr<CSwfDefineSound> AsRead(const SwfSoundHeader& header,
                                                   int16_t seekSamples,
                                                   std::span<const uint8_t> data);
    void Write(CSwfStream& out) override;

    const CMp3Scan& Scan() const { return scan_; }

private:
    CMp3Scan scan_;
    std::span<const uint8_t> data_;  // empty unless the scan succeeded or the sound is as read
    bool asRead_ = false;
    int16_t seekSamples_ = 0;
};

// The fields of SoundStreamHead and SoundStreamHead2.
struct SwfStreamFormat {
    uint8_t playbackRate = 0;
    uint8_t playback16Bit = 0;
    uint8_t playbackStereo = 0;
    uint8_t format = 0;
    uint8_t rate = 0;
    uint8_t is16Bit = 0;
    uint8_t stereo = 0;
    uint16_t sampleCount = 0;
    bool hasLatencySeek = false;
    int16_t latencySeek = 0;
};

// SoundStreamHead (code 18) or SoundStreamHead2 (code 45): four reserved bits and the
// playback rate, size and type; the stream's format, rate, size and type; the sample
// count of a block; the latency seek where there is one.
class CSwfSoundStreamHead : public CSwfTag {
public:
    CSwfSoundStreamHead(int code, const SwfStreamFormat& format) : code_(code), format_(format) {}
    void Write(CSwfStream& out) override;

private:
    int code_;
    SwfStreamFormat format_;
};

// SoundStreamBlock (code 19): the block's bytes, streamed from the model's memory.
class CSwfSoundStreamBlock : public CSwfTag {
public:
    explicit CSwfSoundStreamBlock(std::span<const uint8_t> data) : data_(data) {}
    void Write(CSwfStream& out) override;

private:
    std::span<const uint8_t> data_;
};

}  // namespace kino::swf
