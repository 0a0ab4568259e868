/*
 * Counts live worker guards in one process-wide atomic counter, so any thread can ask whether a
 * worker holds the project.
 */
#include "editing/projectworker.h"

#include <atomic>

namespace kino::editing {

namespace {

std::atomic<int> g_workers{0};

}  // namespace

CProjectWorkerGuard::CProjectWorkerGuard() { ++g_workers; }

CProjectWorkerGuard::~CProjectWorkerGuard() { --g_workers; }

bool ProjectWorkerRunning() { return g_workers.load() > 0; }

}  // namespace kino::editing
