#pragma once

#include <cstddef>
#include <functional>

namespace kino::platform {

// Runs work(i) for every i below count, on up to as many threads as the machine has cores
// (the calling thread included), and returns when all are done. The calls must not
// depend on each other's order. An exception from work is passed on to the caller once
// every thread has stopped; the remaining items are then skipped.
// maxThreads 0 means as many as the machine has cores.
void RunInParallel(size_t count, const std::function<void(size_t)>& work, size_t maxThreads = 0);

}  // namespace kino::platform
