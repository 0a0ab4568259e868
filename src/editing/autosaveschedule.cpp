/*
 * Computes the autosave delay for each editing change.
 */
#include "editing/autosaveschedule.h"

#include <algorithm>

namespace kino::editing {

int64_t CAutosaveSchedule::Changed(int64_t now) {
    if (!m_pending) {
        m_pending = true;
        m_firstChange = now;
    }
    const int64_t deadline = m_firstChange + m_limitMs;
    // With the first change at 0 and another at 28000: min(2000, 5000) gives 2000.
    return std::clamp<int64_t>(deadline - now, 0, m_quietMs);
}

}  // namespace kino::editing
