#include "swfimport/swfreader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "swfimport/idmap.h"
#include "swfimport/moviereader.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

namespace {

constexpr size_t kSignatureSize = 8;  // "FWS", version, 32-bit file length
constexpr uint32_t kMinFileLength = 21;
constexpr size_t kVersionAt = 3;

uint32_t HeaderLength(const uint8_t* header) {
    return uint32_t{header[4]} | uint32_t{header[5]} << 8 | uint32_t{header[6]} << 16 |
           uint32_t{header[7]} << 24;
}

bool IsUncompressedSwf(const uint8_t* header) {
    return header[0] == 'F' && header[1] == 'W' && header[2] == 'S';
}

bool ReadFully(int fd, uint8_t* to, size_t count) {
    while (count > 0) {
        const ssize_t got = ::read(fd, to, count);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

// The file's bytes in pages of their own, given back to the system as the reading moves
// past them: a large movie is then never held twice, once as file and once as model.
class CFileBytes {
public:
    CFileBytes() = default;
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;
    ~CFileBytes() {
        if (data_ != nullptr) ::munmap(data_, size_);
    }

    bool Allocate(size_t size) {
        void* data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (data == MAP_FAILED) return false;
        data_ = static_cast<uint8_t*>(data);
        size_ = size;
        return true;
    }
    uint8_t* Data() const { return data_; }

    // Bytes before consumed are not read again. Pages go back a few megabytes at a time.
    void Release(size_t consumed) {
        static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        const size_t upTo = std::min(consumed, size_) / page * page;
        if (upTo < released_ + kReleaseStep) return;
        ::madvise(data_ + released_, upTo - released_, MADV_DONTNEED);
        released_ = upTo;
    }

private:
    static constexpr size_t kReleaseStep = size_t{4} << 20;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t released_ = 0;
};

void EmptyMovie(engine::CMovie& movie) {
    movie.m_frames.clear();
    movie.m_shapes.clear();
    movie.m_sprites.clear();
    movie.m_morphShapes.clear();
    movie.m_fonts.clear();
    movie.m_texts.clear();
    movie.m_bitmaps.clear();
    movie.m_buttons.clear();
    movie.m_sounds.clear();
    movie.m_editTexts.clear();
    movie.m_jpegTables.reset();
    const engine::CMovie defaults;
    movie.m_width = defaults.m_width;
    movie.m_height = defaults.m_height;
    movie.m_frameRate = defaults.m_frameRate;
    movie.m_frameCount = defaults.m_frameCount;
    movie.m_reserved = defaults.m_reserved;
    movie.m_bgRed = defaults.m_bgRed;
    movie.m_bgGreen = defaults.m_bgGreen;
    movie.m_bgBlue = defaults.m_bgBlue;
    movie.m_swfVersion = defaults.m_swfVersion;
    movie.m_frameRate88 = defaults.m_frameRate88;
    movie.m_stage = defaults.m_stage;
}

}  // namespace

bool CSwfReader::Fail() {
    EmptyMovie(m_movie);
    return false;
}

bool CSwfReader::ReadFile(const std::string& path) {
    CFileBytes file;
    uint32_t length = 0;
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Fail();
        struct stat info {};
        uint8_t header[kSignatureSize];
        const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                        ReadFully(fd, header, kSignatureSize) && IsUncompressedSwf(header);
        if (ok) length = HeaderLength(header);
        // Only what the header's length covers is read, and no more than the file holds:
        // a damaged length cannot make the reader allocate what is not there.
        const bool fits = ok && length >= kMinFileLength &&
                          static_cast<uint64_t>(info.st_size) >= length && file.Allocate(length);
        const bool read = fits && ::lseek(fd, 0, SEEK_SET) == 0 && ReadFully(fd, file.Data(), length);
        ::close(fd);
        if (!read) return Fail();
    }
    return Read(file.Data(), length, [&file](size_t consumed) { file.Release(consumed); });
}

bool CSwfReader::ReadBytes(const uint8_t* data, size_t size) { return Read(data, size, {}); }

bool CSwfReader::Read(const uint8_t* data, size_t size,
                      const std::function<void(size_t)>& progress) {
    if (data == nullptr || size < kSignatureSize || !IsUncompressedSwf(data)) return Fail();
    const uint32_t length = HeaderLength(data);
    if (length < kMinFileLength || length > size) return Fail();
    // Taken now: the pages of the file may be given back while its tags are read.
    const uint8_t version = data[kVersionAt];
    CSwfInput in(data, length);
    CIdMap ids(m_nextId);
    try {
        in.Seek(kSignatureSize);
        CMovieReader reader(m_movie, in, ids, m_purpose);
        reader.SetProgress(progress);
        reader.Read();
    } catch (const CSwfReadError&) {
        m_nextId = ids.NextId();
        return Fail();
    }
    m_nextId = ids.NextId();
    if (m_purpose == ReadPurpose::Play) m_movie.m_swfVersion = version;
    return true;
}

}  // namespace kino::swfimport
