/*
 * Implements whole-file reads and writes on POSIX descriptors. CFd closes each descriptor on every
 * return path, LastError turns errno into a FileErrorKind that is never None, and WriteAll
 * finishes partial writes. WriteFileAtomically writes a temporary file beside the target, syncs it
 * and renames it over the target. CopyFileNoOverwrite reads the source fully into memory and
 * creates the target exclusively.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kino::platform {

namespace {

// Closes the descriptor however the function ends.
class CFd {
public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }
    // Closes now and reports whether the close succeeded (it can carry a delayed write
    // error).
    bool Close() {
        const int fd = m_fd;
        // Cleared before closing so the destructor never closes the same descriptor number a
        // second time, even when close fails.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

FileErrorKind LastError() {
    const FileErrorKind kind = FileErrorKindFromErrno(errno);
    // Called only after a failure, so an errno of 0 is still reported as a failure.
    return kind == FileErrorKind::None ? FileErrorKind::Generic : kind;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked; the loop resumes after the part written and
        // retries on EINTR.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // A bare name lives in the current folder and "/a" lives in "/"; "a/b" gives "a".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileErrorKind ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    CFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return LastError();
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) return LastError();
    // A folder can be opened read-only, so it is refused here rather than by open.
    if (S_ISDIR(st.st_mode)) return FileErrorKind::AccessDenied;
    // The size is only a hint; a file that reports no size is still read to its end.
    if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const FileErrorKind kind = LastError();
            // A failed read never returns a partial buffer.
            bytes.clear();
            return kind;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return FileErrorKind::None;
}

FileErrorKind WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                  bool* created) {
    if (created != nullptr) *created = false;
    // Same folder as the target, so that the rename stays on one file system and is
    // atomic.
    std::string temp = path + ".XXXXXX";
    // mkstemp replaces the six X's and creates the file exclusively, so an existing file is never
    // reused.
    CFd fd(::mkstemp(temp.data()));
    if (fd.Get() < 0) return LastError();
    if (created != nullptr) *created = true;
    // mkstemp creates the file private to the user; a saved project gets the usual
    // permissions, or those of the file it replaces.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        ::fchmod(fd.Get(), old.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so it is set to 0 and restored at once; e.g. a
        // mask of 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd.Get(), 0666 & ~mask);
    }
    FileErrorKind result = FileErrorKind::None;
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) result = LastError();
    // The first error wins; a close error counts only when writing and syncing succeeded.
    if (!fd.Close() && result == FileErrorKind::None) result = LastError();
    if (result == FileErrorKind::None && std::rename(temp.c_str(), path.c_str()) != 0)
        result = LastError();
    if (result != FileErrorKind::None) {
        // The temporary file is removed on every failure after it was created, so the target keeps
        // its old contents.
        std::remove(temp.c_str());
        return result;
    }
    // The rename itself is made durable with the folder.
    CFd folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened or synced does not fail the save, since the rename has
    // already happened.
    if (folder.Get() >= 0) ::fsync(folder.Get());
    return FileErrorKind::None;
}

FileErrorKind CopyFileNoOverwrite(const std::string& from, const std::string& to) {
    std::vector<uint8_t> bytes;
    if (const FileErrorKind kind = ReadWholeFile(from, bytes); kind != FileErrorKind::None)
        return kind;
    // O_EXCL makes an existing target fail with EEXIST, which maps to AlreadyExists; the umask
    // reduces the 0666 mode.
    CFd fd(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.Get() < 0) return LastError();
    FileErrorKind result = FileErrorKind::None;
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) result = LastError();
    if (!fd.Close() && result == FileErrorKind::None) result = LastError();
    // Only a target this call created is removed.
    if (result != FileErrorKind::None) std::remove(to.c_str());
    return result;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts and a dangling link does
    // not.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace kino::platform
