/*
 * An odd trailing value is dropped so that twice Frames() equals the sample count.
 */
#include "player/pcmsound.h"

#include <utility>

namespace kino::player {

CPcmSound::CPcmSound(std::vector<int16_t> samples) : m_samples(std::move(samples)) {
    if (m_samples.size() % 2 != 0) m_samples.pop_back();
}

}  // namespace kino::player
