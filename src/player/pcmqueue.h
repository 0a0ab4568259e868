#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace kino::player {

// A bounded first-in, first-out queue of stereo 16-bit frames: a stream's decoded blocks,
// put in one at a time and read off as the mixer needs them. When a block would take it
// past its size, the oldest frames go, so a stream that nobody plays holds only its
// latest seconds.
class CPcmQueue {
public:
    explicit CPcmQueue(size_t maxFrames) : m_maxFrames(maxFrames) {}

    // Takes block (left, right, ...; an odd last value is dropped).
    void Push(std::vector<int16_t> block);

    // Adds up to frames of the oldest frames onto acc (stereo, 32-bit) and removes them;
    // returns how many.
    size_t AddTo(int32_t* acc, size_t frames);

    size_t Frames() const { return m_frames; }
    void Clear();

private:
    void DropOldest(size_t frames);

    std::deque<std::vector<int16_t>> m_blocks;
    size_t m_offset = 0;  // samples of the front block already read
    size_t m_frames = 0;
    size_t m_maxFrames;
};

}  // namespace kino::player
