#include "swf/swfmoviewriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "swf/characterid.h"
#include "swf/swfcodes.h"

namespace kino::swf {

namespace {

constexpr int kHeaderSize = 22;
// Slices of this size go to the file: large enough for few system calls, small enough
// that a movie of any length needs no more memory for its bytes.
constexpr int32_t kDrainSize = 1 << 20;

}  // namespace

CSwfMovieWriter::CSwfMovieWriter() {
    // Room for the header, filled in once the length and frame count are known.
    for (int i = 0; i < kHeaderSize; ++i) movie_.WriteByte(0);
}

CSwfMovieWriter::~CSwfMovieWriter() { Abandon(); }

void CSwfMovieWriter::Abandon() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(tempPath_.c_str());
}

bool CSwfMovieWriter::Open(const std::string& path) {
    if (file_ != nullptr || finished_) return false;
    // Same folder as the target, so that the rename cannot cross file systems.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        std::remove(temp.c_str());
        return false;
    }
    tempPath_ = std::move(temp);
    return true;
}

void CSwfMovieWriter::Add(std::unique_ptr<CSwfTag> tag) {
    if (!tag) return;
    if (tag->IsShowFrame()) ++frameCount_;
    ++tagCount_;
    tag->Write(movie_);
    if (file_ != nullptr && movie_.TotalSize() >= kDrainSize) Drain();
}

void CSwfMovieWriter::Drain() {
    if (file_ == nullptr) return;
    if (fileOk_) fileOk_ = movie_.WriteToFile(file_);
    drained_ += movie_.TotalSize();
    movie_.ClearCommitted();
}

void CSwfMovieWriter::Finish(int32_t width, int32_t height, int rate) {
    if (finished_) return;
    finished_ = true;
    movie_.WriteTagHeader(kTagEnd, 0, nullptr);

    CSwfStream header;
    header.WriteByte('F');
    header.WriteByte('W');
    header.WriteByte('S');
    header.WriteByte(5);
    header.WriteDWord(static_cast<uint32_t>(drained_ + movie_.TotalSize()));
    header.WriteBits(17, 5);
    header.WriteBits(0, 17);
    header.WriteBits(static_cast<uint32_t>(width), 17);
    header.WriteBits(0, 17);
    header.WriteBits(static_cast<uint32_t>(height), 17);
    header.FlushBits();
    header.WriteByte(0);
    header.WriteByte(static_cast<uint32_t>(rate));
    header.WriteWord(static_cast<uint32_t>(frameCount_));
    header_ = header.Committed();
    // Still in memory: the header goes in its place at the front of the stream.
    if (drained_ == 0) std::memcpy(movie_.Committed().data(), header_.data(), kHeaderSize);
}

std::vector<uint8_t> CSwfMovieWriter::WriteToBytes(int32_t width, int32_t height, int rate) {
    Finish(width, height, rate);
    ResetCharacterIdCounter();
    if (drained_ != 0) return {};
    return movie_.ToBytes();
}

bool CSwfMovieWriter::Write(const std::string& path, int32_t width, int32_t height, int rate) {
    if (file_ == nullptr && !Open(path)) {
        ResetCharacterIdCounter();
        return false;
    }
    const bool partlyWritten = drained_ != 0;
    Finish(width, height, rate);
    Drain();
    bool ok = fileOk_;
    // The placeholder went out with the first slice; the real header replaces it.
    if (ok && partlyWritten)
        ok = std::fseek(file_, 0, SEEK_SET) == 0 &&
             std::fwrite(header_.data(), 1, header_.size(), file_) == header_.size();
    ok = (std::fflush(file_) == 0) && ok;
    ok = (std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (ok) ok = std::rename(tempPath_.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tempPath_.c_str());
    ResetCharacterIdCounter();
    return ok;
}

}  // namespace kino::swf
