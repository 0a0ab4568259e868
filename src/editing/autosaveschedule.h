#pragma once

#include <cstdint>

namespace kino::editing {

// When the recovery copy of a project with unsaved changes is written: after a pause in
// the editing, so that a burst of changes makes one copy, but never later than a limit
// after the first change since the last copy or save, so that steady editing is still
// copied. Times are milliseconds on any steady clock.
class CAutosaveSchedule {
public:
    static constexpr int64_t kQuietMs = 5000;
    static constexpr int64_t kLimitMs = 30000;

    explicit CAutosaveSchedule(int64_t quietMs = kQuietMs, int64_t limitMs = kLimitMs)
        : m_quietMs(quietMs), m_limitMs(limitMs) {}

    // A change at now: the delay from now after which the copy is due.
    int64_t Changed(int64_t now);
    // The copy was written or the project saved: the next change starts a new period.
    void Reset() { m_pending = false; }
    bool Pending() const { return m_pending; }

private:
    int64_t m_quietMs;
    int64_t m_limitMs;
    bool m_pending = false;
    int64_t m_firstChange = 0;
};

}  // namespace kino::editing
