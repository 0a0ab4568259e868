#include "preview/previewfile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kino::preview {

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') return "/tmp";
    return folder;
}

std::optional<std::string> WritePreviewFile(std::span<const uint8_t> bytes) {
    // The unique part goes between the prefix and the movie's extension; mkstemps creates
    // the file with mode 0600, so no other user can read the project's pictures from it.
    std::string path = TemporaryFolder() + "/emhXXXXXX.swf";
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) return std::nullopt;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            std::remove(path.c_str());
            return std::nullopt;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) {
        std::remove(path.c_str());
        return std::nullopt;
    }
    return path;
}

}  // namespace kino::preview
