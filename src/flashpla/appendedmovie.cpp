/*
 * Reads the movie a projector carries at the end of its own file. It opens the file, checks that
 * it is a regular file, then reads the last kTrailerSize bytes and the first kElfHeaderSize bytes,
 * and lets LocateAppendedMovie decide where the movie lies. Only when that says Found are exactly
 * location.length bytes read at location.offset. A failed allocation or a short read gives
 * Unreadable with no bytes. CFileHandle closes the descriptor on every return path.
 */
#include "flashpla/appendedmovie.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <new>

#include "flashpla/elfimage.h"

namespace kino::flashpla {

namespace {

// Reads size bytes at offset; false on an error or an early end of the file.
bool ReadAt(int fd, uint8_t* out, uint64_t size, uint64_t offset) {
    // pread takes the offset explicitly and may return fewer bytes than asked for, so the loop
    // advances the pointer, the count and the offset until all size bytes are in.
    while (size > 0) {
        const ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
        // A signal arriving before any byte was read is not a failure: the same read is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 is the end of the file before size bytes were read, which counts as
        // failure like an error does.
        if (n <= 0) return false;
        out += n;
        size -= static_cast<uint64_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

// Closes the file when the read ends, whichever way it ends.
class CFileHandle {
public:
    // fd_ is negative when open fails; ReadAppendedMovie checks Fd() before any read.
    explicit CFileHandle(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~CFileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Copying is deleted so that each descriptor has one owner and is closed once.
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

AppendedMovie ReadAppendedMovie(const std::string& path) {
    AppendedMovie movie;
    CFileHandle file(path);
    struct stat info {};
    // A failed open or fstat, a non-regular file such as a directory or pipe, or a negative size
    // returns the default movie, whose status is Unreadable.
    if (file.Fd() < 0 || ::fstat(file.Fd(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0)
        return movie;
    const auto fileSize = static_cast<uint64_t>(info.st_size);

    std::array<uint8_t, kTrailerSize> tail{};
    // A file shorter than the trailer is read whole from offset 0, and LocateAppendedMovie then
    // reports FileTooShort.
    const size_t tailSize = fileSize < kTrailerSize ? static_cast<size_t>(fileSize) : kTrailerSize;
    if (!ReadAt(file.Fd(), tail.data(), tailSize, fileSize - tailSize)) return movie;
    std::array<uint8_t, kElfHeaderSize> header{};
    // programSize is 0 when the file is shorter than the header, the read fails, or the bytes are
    // not a 64-bit little-endian ELF header; with 0 the overlap check can never fire.
    const uint64_t programSize =
        fileSize >= header.size() && ReadAt(file.Fd(), header.data(), header.size(), 0)
            ? ElfImageEnd(header)
            : 0;

    const MovieLocation location =
        LocateAppendedMovie(std::span(tail.data(), tailSize), fileSize, programSize);
    // The status is copied before the Found check, so a caller sees why nothing was read.
    movie.status = location.status;
    if (location.status != TrailerStatus::Found) return movie;
    // The length comes from a 32-bit field, so it can ask for close to 4 GiB; a failed allocation
    // becomes Unreadable instead of an exception.
    try {
        movie.bytes.resize(static_cast<size_t>(location.length));
    } catch (const std::bad_alloc&) {
        movie.status = TrailerStatus::Unreadable;
        return movie;
    }
    // On a failed read the bytes are cleared, so bytes is non-empty only when status is Found.
    if (!ReadAt(file.Fd(), movie.bytes.data(), location.length, location.offset)) {
        movie.bytes.clear();
        movie.status = TrailerStatus::Unreadable;
    }
    return movie;
}

}  // namespace kino::flashpla
