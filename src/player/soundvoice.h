#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "player/pcmsound.h"
#include "swf/definesound.h"

namespace kino::player {

// One event sound playing: a decoded sound from its in point to its out point, as many
// times as its loop count says (0 plays once), its volume following the envelope. In
// and out points count kMixRate frames of the sound; envelope positions count frames
// played since the start, through every loop, and the levels (0 to 32768 per channel)
// go linearly from point to point, holding the first level before the first point and
// the last after the last.
class CSoundVoice {
public:
    CSoundVoice(int soundId, std::shared_ptr<const CPcmSound> sound, const swf::CSoundInfo& info);

    int SoundId() const { return m_soundId; }
    bool Finished() const { return m_finished; }

    // Adds the next frames (at most frames) onto acc, stereo 32-bit.
    void AddTo(int32_t* acc, size_t frames);

private:
    struct EnvelopePoint {
        uint64_t pos = 0;
        int32_t left = 0;
        int32_t right = 0;
    };

    // The levels at m_elapsed, moving m_envelopeAt on.
    void Levels(int32_t& left, int32_t& right);

    int m_soundId;
    std::shared_ptr<const CPcmSound> m_sound;
    size_t m_in = 0;
    size_t m_out = 0;
    size_t m_pos = 0;
    uint32_t m_loopsLeft = 0;  // passes to play after the current one
    bool m_finished = false;
    std::vector<EnvelopePoint> m_envelope;  // in order of position; empty for full volume
    size_t m_envelopeAt = 0;                // the first point past m_elapsed
    uint64_t m_elapsed = 0;
};

}  // namespace kino::player
