#pragma once

namespace kino::editing {

// A worker thread that compiles or publishes the project has it to itself for its run:
// meanwhile the user-interface thread neither reads nor changes it (an autosave copy
// waits for its next turn). The guard is made on the user-interface thread before the
// worker starts and ended once the worker has been joined.
class CProjectWorkerGuard {
public:
    CProjectWorkerGuard();
    ~CProjectWorkerGuard();
    CProjectWorkerGuard(const CProjectWorkerGuard&) = delete;
    CProjectWorkerGuard& operator=(const CProjectWorkerGuard&) = delete;
};

// True while any guard lives.
bool ProjectWorkerRunning();

}  // namespace kino::editing
