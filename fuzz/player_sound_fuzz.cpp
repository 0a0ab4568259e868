// Any bytes as the data of a sound in every format the player knows: decoding stays
// inside the bytes, stops at its limit and never stalls; the same bytes cut into
// stream blocks, and the decoded sound started as an event with loops, in and out
// points and an envelope, mix without fault. The first byte chooses the rate, size,
// channels, sample count, seek and the stream's format; the rest is the sound data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "player/sounddecoder.h"
#include "player/soundmixer.h"
#include "swf/definesound.h"

namespace {

using namespace kino::player;

// A few seconds: enough for every path, short enough to keep each run quick.
constexpr size_t kLimit = size_t{3} * kMixRate;

SoundFormat Format(uint8_t code, uint8_t flags) {
    SoundFormat format;
    format.format = code;
    format.rate = flags & 3;
    format.is16Bit = (flags & 4) != 0;
    format.stereo = (flags & 8) != 0;
    format.sampleCount = (flags & 16) != 0 ? 3000 : 0;
    format.seekSamples = (flags & 32) != 0 ? 700 : 0;
    return format;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    const std::span<const uint8_t> bytes(data + 1, size - 1);

    std::shared_ptr<const CPcmSound> last;
    for (uint8_t code : {kSoundRawNative, kSoundAdpcm, kSoundMp3, kSoundRawLittle,
                         kSoundNellymoser, uint8_t{9}}) {
        const auto sound = DecodeSound(Format(code, flags), bytes, kLimit);
        if (CSoundDecoder::CanDecode(code) != (sound != nullptr)) std::abort();
        if (sound && sound->Frames() > kLimit) std::abort();
        if (sound && !sound->Empty()) last = sound;
    }

    CSoundMixer mixer;
    mixer.StartStream(1, Format(flags >> 6, flags));
    const size_t block = 16 + (flags & 0x3F) * 7;
    for (size_t at = 0; at < bytes.size(); at += block)
        mixer.QueueStreamBlock(1, bytes.subspan(at, std::min(block, bytes.size() - at)));

    kino::swf::CSoundInfo info;
    if (bytes.size() >= 12) {
        info.m_hasLoops = 1;
        info.m_loopCount = static_cast<int16_t>(bytes[0] % 4);
        info.m_hasInPoint = 1;
        info.m_inPoint = bytes[1] * 97;
        info.m_hasOutPoint = bytes[2] & 1;
        info.m_outPoint = bytes[3] * 389;
        info.m_hasEnvelope = 1;
        for (size_t i = 4; i + 4 <= 12; i += 4) {
            auto point = std::make_unique<kino::swf::CSoundEnvelope>();
            point->m_pos44 = bytes[i] * 211;
            point->m_leftLevel = static_cast<int16_t>(bytes[i + 1] << 8 | bytes[i + 2]);
            point->m_rightLevel = static_cast<int16_t>(bytes[i + 3] << 8);
            info.m_envelope.push_back(std::move(point));
        }
    }
    mixer.StartEvent(5, last, info);

    // Everything queued and started ends within the queue's length and the sound's
    // length times its loops.
    std::vector<int16_t> out(2 * 4096);
    const size_t soundFrames = last ? last->Frames() : 0;
    const size_t most = CSoundMixer::kStreamQueueFrames + 4 * soundFrames;
    size_t mixed = 0;
    while (!mixer.IsSilent()) {
        if (mixed > most) std::abort();
        mixer.Mix(out.data(), 4096);
        mixed += 4096;
    }
    return 0;
}
