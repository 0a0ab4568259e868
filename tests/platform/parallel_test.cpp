/*
 * Tests RunInParallel(count, fn), which must call fn exactly once for each index below count, for
 * counts from 0 to 1000, and must pass an exception from any call on to the caller.
 */
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace kino::platform {
namespace {

TEST(RunInParallel, EveryItemRunsExactlyOnce) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{1000}}) {
        // One atomic counter per index, so concurrent calls count without a lock and a doubled or
        // skipped index shows as 2 or 0.
        std::vector<std::atomic<int>> runs(count);
        RunInParallel(count, [&](size_t i) { runs[i].fetch_add(1); });
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << count << " " << i;
    }
}

TEST(RunInParallel, AFailingItemReachesTheCaller) {
    std::atomic<int> done{0};
    EXPECT_THROW(RunInParallel(100,
                               [&](size_t i) {
                                   if (i == 3) throw std::runtime_error("bad picture");
                                   done.fetch_add(1);
                               }),
                 std::runtime_error);
    // Item 3 throws before counting, so at most 99 items can count.
    EXPECT_LT(done.load(), 100);
}

}  // namespace
}  // namespace kino::platform
