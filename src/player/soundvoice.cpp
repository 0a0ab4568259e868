/*
 * Mixes one playing event sound into a stereo 32-bit accumulator. The constructor clamps the in
 * and out points to the decoded sound's frame count, turns the loop count into passes left after
 * the first, and keeps the envelope points sorted by position. AddTo then walks m_pos from m_in to
 * m_out, going back to m_in while passes remain, and scales each frame by Levels when there is an
 * envelope. Levels moves a cursor forward as m_elapsed grows, so it relies on m_elapsed never
 * going back.
 */
#include "player/soundvoice.h"

#include <algorithm>
#include <utility>

namespace kino::player {

namespace {

// The level that leaves a sample unchanged: a sample is multiplied by its level and divided by
// this, so sample 1000 at level 16384 becomes 500.
constexpr int32_t kFullLevel = 32768;

// Levels are 16-bit unsigned in the file; the model keeps them in a signed field.
int32_t Level(int16_t stored) {
    // The stored bits are read as 0 to 65535 and capped at full level, so stored -1 reads as 65535
    // and gives 32768.
    return std::min<int32_t>(static_cast<uint16_t>(stored), kFullLevel);
}

}  // namespace

CSoundVoice::CSoundVoice(int soundId, std::shared_ptr<const CPcmSound> sound,
                         const swf::CSoundInfo& info)
    : m_soundId(soundId), m_sound(std::move(sound)) {
    // A null sound counts as zero frames, so m_in and m_out are 0 and the voice starts finished;
    // AddTo then never touches m_sound.
    const size_t frames = m_sound ? m_sound->Frames() : 0;
    // The points are unsigned 32-bit fields in the file.
    m_out = info.m_hasOutPoint ? std::min<size_t>(static_cast<uint32_t>(info.m_outPoint), frames)
                               : frames;
    // The in point is capped at the out point, so m_in <= m_out always holds; in 500 with out 300
    // gives an empty range.
    m_in = info.m_hasInPoint ? std::min<size_t>(static_cast<uint32_t>(info.m_inPoint), m_out) : 0;
    m_pos = m_in;
    // Loop counts 0 and 1 both leave no extra passes, and 3 leaves 2; the 16-bit cast reads a
    // negative stored count as a large unsigned one.
    const uint32_t loops = info.m_hasLoops ? static_cast<uint16_t>(info.m_loopCount) : 1u;
    m_loopsLeft = loops == 0 ? 0 : loops - 1;
    m_finished = m_in >= m_out;
    if (info.m_hasEnvelope) {
        for (const auto& point : info.m_envelope) {
            // Null envelope entries are skipped, not turned into zero-level points.
            if (!point) continue;
            m_envelope.push_back({static_cast<uint32_t>(point->m_pos44), Level(point->m_leftLevel),
                                  Level(point->m_rightLevel)});
        }
        // The stable sort keeps file order among points at the same position; Levels passes all of
        // them, so the last of them in file order sets the level.
        std::stable_sort(m_envelope.begin(), m_envelope.end(),
                         [](const EnvelopePoint& a, const EnvelopePoint& b) { return a.pos < b.pos; });
    }
}

void CSoundVoice::Levels(int32_t& left, int32_t& right) {
    // Every point at or before m_elapsed is passed, which leaves m_envelopeAt on the first point
    // still ahead; the caller must ensure the envelope is not empty.
    while (m_envelopeAt < m_envelope.size() && m_envelope[m_envelopeAt].pos <= m_elapsed)
        ++m_envelopeAt;
    // Before the first point (cursor 0) the first point's levels hold; past the last point the
    // last point's levels hold.
    if (m_envelopeAt == 0 || m_envelopeAt == m_envelope.size()) {
        const EnvelopePoint& p = m_envelope[m_envelopeAt == 0 ? 0 : m_envelopeAt - 1];
        left = p.left;
        right = p.right;
        return;
    }
    const EnvelopePoint& a = m_envelope[m_envelopeAt - 1];
    const EnvelopePoint& b = m_envelope[m_envelopeAt];
    // a.pos <= m_elapsed < b.pos, so the span is not empty.
    const auto along = static_cast<int64_t>(m_elapsed - a.pos);
    const auto span = static_cast<int64_t>(b.pos - a.pos);
    left = static_cast<int32_t>(a.left + (b.left - a.left) * along / span);
    right = static_cast<int32_t>(a.right + (b.right - a.right) * along / span);
}

void CSoundVoice::AddTo(int32_t* acc, size_t frames) {
    // A finished voice adds nothing and leaves acc as it was.
    if (m_finished) return;
    const int16_t* samples = m_sound->Samples().data();
    for (size_t i = 0; i < frames; ++i) {
        // The wrap is checked before reading, so no frame at or past m_out is read; with no passes
        // left the voice stops early and the rest of acc stays unchanged.
        if (m_pos >= m_out) {
            if (m_loopsLeft == 0) {
                m_finished = true;
                return;
            }
            --m_loopsLeft;
            m_pos = m_in;
        }
        // Samples are interleaved stereo, two per frame.
        int32_t left = samples[2 * m_pos];
        int32_t right = samples[2 * m_pos + 1];
        if (!m_envelope.empty()) {
            int32_t leftLevel = kFullLevel;
            int32_t rightLevel = kFullLevel;
            Levels(leftLevel, rightLevel);
            // Sample times level stays within int32: 32767 * 32768 is about 1.07e9.
            left = left * leftLevel / kFullLevel;
            right = right * rightLevel / kFullLevel;
        }
        acc[2 * i] += left;
        acc[2 * i + 1] += right;
        ++m_pos;
        // m_elapsed is never reset on a loop, so envelope positions run on through every pass.
        ++m_elapsed;
    }
    // Marks the voice finished as soon as its last frame is used, so a 10-frame sound added with
    // frames 10 reports Finished without a further call.
    if (m_pos >= m_out && m_loopsLeft == 0) m_finished = true;
}

}  // namespace kino::player
