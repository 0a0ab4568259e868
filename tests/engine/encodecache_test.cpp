/*
 * Tests the encode cache, which keys results by a kind, the input bytes and settings made into a
 * key by MakeEncodeKey, and holds the results within a byte budget. They check that Find returns
 * what Store put in and counts hits and misses, and that least recently used entries are evicted
 * first. They also check that results already handed out outlive eviction and that many threads
 * can call Store and Find at once.
 */
#include "engine/encodecache.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kino::engine {
namespace {

// Returns n copies of fill, used both as key input and as stored results whose length counts
// against the budget.
std::vector<uint8_t> Bytes(size_t n, uint8_t fill) { return std::vector<uint8_t>(n, fill); }

// Each key after base changes exactly one thing, so every input byte, the input length, the kind
// and each of the three settings must take part in key equality.
TEST(EncodeCache, KeysDifferByInputBytesKindAndEverySetting) {
    const auto input = Bytes(100, 7);
    auto other = input;
    other[50] = 8;
    const EncodeKey base = MakeEncodeKey(1, input, 640, 480, 80);
    EXPECT_EQ(base, MakeEncodeKey(1, Bytes(100, 7), 640, 480, 80));
    EXPECT_NE(base, MakeEncodeKey(1, other, 640, 480, 80));
    EXPECT_NE(base, MakeEncodeKey(2, input, 640, 480, 80));
    EXPECT_NE(base, MakeEncodeKey(1, input, 641, 480, 80));
    EXPECT_NE(base, MakeEncodeKey(1, input, 640, 481, 80));
    EXPECT_NE(base, MakeEncodeKey(1, input, 640, 480, 81));
    EXPECT_NE(base, MakeEncodeKey(1, Bytes(101, 7), 640, 480, 80));
}

TEST(EncodeCache, FindsWhatWasStoredAndCountsHitsAndMisses) {
    CEncodeCache cache(1000);
    const EncodeKey key = MakeEncodeKey(1, Bytes(10, 1), 1, 2, 3);
    EXPECT_EQ(cache.Find(key), nullptr);
    cache.Store(key, Bytes(30, 9));
    const auto found = cache.Find(key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, Bytes(30, 9));
    EXPECT_EQ(cache.Hits(), 1u);
    EXPECT_EQ(cache.Misses(), 1u);
    cache.Store(key, Bytes(40, 2));  // replaced, not added
    // 40 rather than 70 shows that the replaced 30-byte result no longer counts against the
    // budget.
    EXPECT_EQ(cache.HeldBytes(), 40u);
    EXPECT_EQ(*cache.Find(key), Bytes(40, 2));
}

TEST(EncodeCache, TheLeastRecentlyUsedGoFirstWhenTheBudgetIsFull) {
    // With a budget of 100 and three 40-byte results, storing c would reach 120, so one entry must
    // go; the Find on a beforehand leaves b as the least recently used.
    CEncodeCache cache(100);
    const EncodeKey a = MakeEncodeKey(1, Bytes(1, 1));
    const EncodeKey b = MakeEncodeKey(1, Bytes(1, 2));
    const EncodeKey c = MakeEncodeKey(1, Bytes(1, 3));
    cache.Store(a, Bytes(40, 0));
    cache.Store(b, Bytes(40, 0));
    ASSERT_NE(cache.Find(a), nullptr);  // a is now the most recent
    cache.Store(c, Bytes(40, 0));
    EXPECT_NE(cache.Find(a), nullptr);
    EXPECT_EQ(cache.Find(b), nullptr);
    EXPECT_NE(cache.Find(c), nullptr);
    EXPECT_EQ(cache.HeldBytes(), 80u);
    // A result larger than the whole budget is not kept and pushes nothing out.
    const auto handedBack = cache.Store(MakeEncodeKey(1, Bytes(1, 4)), Bytes(101, 0));
    // The 101-byte result is refused, yet Store still returns a pointer to it, so a caller keeps
    // its result either way.
    ASSERT_NE(handedBack, nullptr);
    EXPECT_EQ(handedBack->size(), 101u);
    EXPECT_EQ(cache.HeldBytes(), 80u);
}

TEST(EncodeCache, ResultsHandedOutStayValidAfterEviction) {
    // A budget of 50 holds only one 40-byte result, so the second Store evicts a while the test
    // still holds a's pointer.
    CEncodeCache cache(50);
    const EncodeKey a = MakeEncodeKey(1, Bytes(1, 1));
    cache.Store(a, Bytes(40, 5));
    const auto held = cache.Find(a);
    cache.Store(MakeEncodeKey(1, Bytes(1, 2)), Bytes(40, 6));
    EXPECT_EQ(cache.Find(a), nullptr);
    EXPECT_EQ(*held, Bytes(40, 5));
}

TEST(EncodeCache, ManyThreadsStoreAndFindAtOnce) {
    // 8 threads each store 200 results of 8 bytes under a budget of 1 MiB, so nothing is evicted
    // and the total must be 8 * 200 * 8 = 12800 bytes.
    CEncodeCache cache(1 << 20);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&cache, t] {
            for (int i = 0; i < 200; ++i) {
                // The thread number goes in as a setting, so no two threads ever build the same
                // key and each Find must see its own thread's bytes.
                const EncodeKey key = MakeEncodeKey(1, Bytes(4, static_cast<uint8_t>(i)), t);
                cache.Store(key, Bytes(8, static_cast<uint8_t>(t)));
                const auto found = cache.Find(key);
                ASSERT_NE(found, nullptr);
                EXPECT_EQ((*found)[0], t);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(cache.HeldBytes(), 8u * 200 * 8);
}

}  // namespace
}  // namespace kino::engine
