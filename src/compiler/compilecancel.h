#pragma once

#include <atomic>
#include <exception>

namespace kino::compiler {

// Thrown inside a compile run when its cancel token was set; the compile driver catches
// it, puts the project back as it was and reports the run as cancelled.
class CCompileCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "compile cancelled"; }
};

// Lets another thread stop a compile run. The run looks at the token between scenes,
// objects, encodes and instances, so a cancel takes effect within one such step.
class CCompileCancel {
public:
    void Request() { m_requested.store(true, std::memory_order_relaxed); }
    bool Requested() const { return m_requested.load(std::memory_order_relaxed); }

    // Throws CCompileCancelled once a cancel was requested.
    void Check() const {
        if (Requested()) throw CCompileCancelled();
    }

private:
    std::atomic<bool> m_requested{false};
};

// The check for a run that may have no token.
inline void CheckCancel(const CCompileCancel* cancel) {
    if (cancel != nullptr) cancel->Check();
}

}  // namespace kino::compiler
