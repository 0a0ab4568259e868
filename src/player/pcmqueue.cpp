/*
 * Keeps decoded blocks whole in a deque and reads across them with an offset into the front block,
 * so neither pushing nor dropping copies samples, and m_frames always equals the frames left
 * unread.
 */
#include "player/pcmqueue.h"

#include <utility>

namespace kino::player {

void CPcmQueue::Push(std::vector<int16_t> block) {
    if (block.size() % 2 != 0) block.pop_back();
    if (block.empty() || m_maxFrames == 0) return;
    size_t frames = block.size() / 2;
    if (frames > m_maxFrames) {
        // A block longer than the whole queue keeps only its newest frames: with m_maxFrames 100
        // and a 150-frame block, the first 100 values (50 frames) go.
        block.erase(block.begin(), block.end() - static_cast<ptrdiff_t>(2 * m_maxFrames));
        frames = m_maxFrames;
    }
    // Room is made before appending, and since frames is at most m_maxFrames, the drop takes
    // frames only from older blocks.
    if (m_frames + frames > m_maxFrames) DropOldest(m_frames + frames - m_maxFrames);
    m_blocks.push_back(std::move(block));
    m_frames += frames;
}

void CPcmQueue::DropOldest(size_t frames) {
    while (frames > 0 && !m_blocks.empty()) {
        const size_t left = (m_blocks.front().size() - m_offset) / 2;
        if (left <= frames) {
            frames -= left;
            m_frames -= left;
            m_blocks.pop_front();
            m_offset = 0;
        } else {
            m_offset += 2 * frames;
            m_frames -= frames;
            frames = 0;
        }
    }
}

size_t CPcmQueue::AddTo(int32_t* acc, size_t frames) {
    size_t done = 0;
    while (done < frames && !m_blocks.empty()) {
        const std::vector<int16_t>& front = m_blocks.front();
        const size_t left = (front.size() - m_offset) / 2;
        const size_t take = left < frames - done ? left : frames - done;
        const int16_t* from = front.data() + m_offset;
        int32_t* to = acc + 2 * done;
        for (size_t i = 0; i < 2 * take; ++i) to[i] += from[i];
        done += take;
        m_offset += 2 * take;
        m_frames -= take;
        // A drained front block is released at once and the offset goes back to zero for the next
        // one.
        if (m_offset == front.size()) {
            m_blocks.pop_front();
            m_offset = 0;
        }
    }
    return done;
}

void CPcmQueue::Clear() {
    m_blocks.clear();
    m_offset = 0;
    m_frames = 0;
}

}  // namespace kino::player
