#include "swf/swfmoviewriter.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "swf/characterid.h"
#include "swf/swfcodes.h"

namespace kino::swf {

namespace {

constexpr int kHeaderSize = 22;

}  // namespace

CSwfMovieWriter::CSwfMovieWriter() {
    for (int i = 0; i < kHeaderSize; ++i) movie_.WriteByte(0);
}

void CSwfMovieWriter::Add(std::unique_ptr<CSwfTag> tag) {
    if (!tag) return;
    if (tag->IsShowFrame()) ++frameCount_;
    ++tagCount_;
    tag->Write(movie_);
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
    header.WriteDWord(static_cast<uint32_t>(movie_.TotalSize()));
    header.WriteBits(17, 5);
    header.WriteBits(0, 17);
    header.WriteBits(static_cast<uint32_t>(width), 17);
    header.WriteBits(0, 17);
    header.WriteBits(static_cast<uint32_t>(height), 17);
    header.FlushBits();
    header.WriteByte(0);
    header.WriteByte(static_cast<uint32_t>(rate));
    header.WriteWord(static_cast<uint32_t>(frameCount_));
    std::memcpy(movie_.Committed().data(), header.Committed().data(), kHeaderSize);
}

std::vector<uint8_t> CSwfMovieWriter::WriteToBytes(int32_t width, int32_t height, int rate) {
    Finish(width, height, rate);
    ResetCharacterIdCounter();
    return movie_.ToBytes();
}

bool CSwfMovieWriter::Write(const std::string& path, int32_t width, int32_t height, int rate) {
    // Written beside the target and renamed over it once complete, so that a failed
    // write leaves neither a partial movie nor a damaged earlier one. Same folder as
    // the target, so that the rename cannot cross file systems.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        ResetCharacterIdCounter();
        return false;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
        std::remove(temp.c_str());
        ResetCharacterIdCounter();
        return false;
    }
    Finish(width, height, rate);
    bool ok = movie_.WriteToFile(file);
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    ResetCharacterIdCounter();
    return ok;
}

}  // namespace kino::swf
