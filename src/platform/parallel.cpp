/*
 * Runs work(i) for each index on a pool of threads in which the caller is also a worker. The
 * workers claim indices from one shared atomic counter. The first exception is kept under a mutex,
 * and the counter is pushed to count so no worker claims another index. That exception is rethrown
 * only after every helper has joined.
 */
#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kino::platform {

void RunInParallel(size_t count, const std::function<void(size_t)>& work, size_t maxThreads) {
    if (count == 0) return;
    const size_t cores =
        maxThreads != 0 ? maxThreads : std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than items: for example, 3 items on 8 cores give 3 threads, which is the
    // caller plus 2 helpers.
    const size_t threads = std::min(cores, count);
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        for (;;) {
            const size_t i = next.fetch_add(1);
            if (i >= count) return;
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
                // After this store every later fetch_add returns at least count, so the other
                // workers end once their current item is done.
                next.store(count);
                return;
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(worker);
    worker();
    for (auto& helper : helpers) helper.join();
    // Rethrown only here, because the helpers refer to locals of this frame until they are joined.
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kino::platform
