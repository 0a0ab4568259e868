/*
 * Creates private temporary sound files. The extension is checked, mkstemps makes a uniquely named
 * file, and the contents are written in full. If anything falls short, the file is removed and the
 * result is none.
 */
#include "recorder/core/workingsoundfile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "recorder/core/emptywavefile.h"

namespace kino::recorder {

namespace {

// Only ASCII letters and digits are accepted, so the extension cannot put a slash, dot or space
// into the name.
bool IsPlainExtension(std::string_view extension) {
    if (extension.empty() || extension.size() > 8) return false;
    for (const char c : extension) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!digit && !letter) return false;
    }
    return true;
}

}  // namespace

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR is treated as if it were unset.
    if (folder == nullptr || *folder == '\0') return "/tmp";
    return folder;
}

std::optional<std::string> CreateWorkingSoundFile(std::string_view extension,
                                                  std::span<const uint8_t> contents) {
    if (!IsPlainExtension(extension)) return std::nullopt;
    std::string path = TemporaryFolder() + "/AudXXXXXX." + std::string(extension);
    // mkstemps fills in the unique part before the extension and creates the file with
    // mode 0600, failing rather than opening a file someone else put there.
    const int fd = ::mkstemps(path.data(), static_cast<int>(extension.size() + 1));
    if (fd < 0) return std::nullopt;
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        // A write interrupted by a signal is retried. A write of zero bytes ends the loop and
        // counts as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // A failing close also counts as failure and removes the file.
    const bool closed = ::close(fd) == 0;
    if (done == contents.size() && closed) return path;
    std::remove(path.c_str());
    return std::nullopt;
}

std::optional<std::string> CreateWorkingWaveFile() {
    const auto empty = EmptyWaveFile();
    // The empty wave bytes are written under the "wav" extension.
    return CreateWorkingSoundFile("wav", empty);
}

}  // namespace kino::recorder
