/*
 * Resamples by stepping a phase counter in units of 1/m_target of a source frame: each output
 * frame lies m_phase/m_target of the way from m_prev to the current source frame, and the phase
 * grows by m_source per output frame. Rates are reduced by their gcd so the counters stay small.
 */
#include "player/pcmresampler.h"

#include <numeric>

namespace kino::player {

namespace {

// Integer interpolation that rounds toward zero: a = 0, b = 100, phase 1, whole 3 gives 33.
int16_t Between(int16_t a, int16_t b, uint64_t phase, uint64_t whole) {
    const int64_t step = (static_cast<int64_t>(b) - a) * static_cast<int64_t>(phase);
    return static_cast<int16_t>(a + step / static_cast<int64_t>(whole));
}

bool Full(const std::vector<int16_t>& out, size_t maxFrames) { return out.size() / 2 >= maxFrames; }

}  // namespace

CPcmResampler::CPcmResampler(uint32_t sourceRate, uint32_t targetRate) {
    SetRates(sourceRate, targetRate);
}

void CPcmResampler::SetRates(uint32_t sourceRate, uint32_t targetRate) {
    // 44100 to 22050 reduces to 2 and 1; when the reduced pair is unchanged the phase is kept, so
    // a repeated call does not disturb the stream.
    uint64_t source = sourceRate == 0 ? 1 : sourceRate;
    uint64_t target = targetRate == 0 ? 1 : targetRate;
    const uint64_t common = std::gcd(source, target);
    source /= common;
    target /= common;
    if (source == m_source && target == m_target) return;
    m_source = source;
    m_target = target;
    m_phase = 0;
}

void CPcmResampler::Push(std::span<const int16_t> in, std::vector<int16_t>& out,
                         size_t maxFrames) {
    const size_t frames = in.size() / 2;
    if (m_source == m_target && !m_havePrev) {
        // Equal rates: the frames as they are, with nothing held back.
        const size_t room = Full(out, maxFrames) ? 0 : maxFrames - out.size() / 2;
        const size_t take = frames < room ? frames : room;
        out.insert(out.end(), in.begin(), in.begin() + static_cast<ptrdiff_t>(take * 2));
        return;
    }
    for (size_t i = 0; i < frames; ++i) {
        const int16_t left = in[2 * i];
        const int16_t right = in[2 * i + 1];
        if (!m_havePrev) {
            m_prev[0] = left;
            m_prev[1] = right;
            m_havePrev = true;
            m_phase = 0;
            continue;
        }
        // For source 1, target 2, each source frame after the first gives phases 0 and 1, the held
        // frame and the midpoint; the phase past m_target carries over to the next pair.
        while (m_phase < m_target) {
            if (Full(out, maxFrames)) return;
            out.push_back(Between(m_prev[0], left, m_phase, m_target));
            out.push_back(Between(m_prev[1], right, m_phase, m_target));
            m_phase += m_source;
        }
        m_phase -= m_target;
        m_prev[0] = left;
        m_prev[1] = right;
    }
}

void CPcmResampler::Flush(std::vector<int16_t>& out, size_t maxFrames) {
    if (m_havePrev) {
        while (m_phase < m_target && !Full(out, maxFrames)) {
            out.push_back(m_prev[0]);
            out.push_back(m_prev[1]);
            m_phase += m_source;
        }
    }
    m_havePrev = false;
    m_phase = 0;
}

}  // namespace kino::player
