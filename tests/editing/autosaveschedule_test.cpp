// The recovery copy is due after a pause in editing, and at the latest a fixed time
// after the first change since the last copy.
#include <gtest/gtest.h>

#include <vector>

#include "editing/autosaveschedule.h"

namespace kino::editing {
namespace {

TEST(AutosaveScheduleTest, QuietPauseWithinTheLimit) {
    struct Case {
        const char* name;
        std::vector<int64_t> changes;  // ms
        int64_t due;                   // ms, when the copy is due after the last change
    };
    const Case cases[] = {
        {"one change", {1000}, 6000},
        {"a burst", {0, 1000, 2000}, 7000},
        {"steady editing meets the limit", {0, 4000, 8000, 12000, 16000, 20000, 24000, 27000}, 30000},
        {"a change at the limit is due at once", {0, 4000, 8000, 12000, 16000, 20000, 24000, 28000, 31000}, 31000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAutosaveSchedule schedule;
        int64_t delay = -1;
        for (const int64_t at : c.changes) delay = schedule.Changed(at);
        EXPECT_EQ(c.changes.back() + delay, c.due);
        EXPECT_TRUE(schedule.Pending());
    }
}

TEST(AutosaveScheduleTest, ResetStartsANewPeriod) {
    CAutosaveSchedule schedule(100, 1000);
    schedule.Changed(0);
    EXPECT_EQ(schedule.Changed(950), 50);
    schedule.Reset();
    EXPECT_FALSE(schedule.Pending());
    EXPECT_EQ(schedule.Changed(2000), 100);
}

}  // namespace
}  // namespace kino::editing
