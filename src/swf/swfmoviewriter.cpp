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

void CSwfMovieWriter::Add(std::unique_ptr<CSwfTag> tag) {
    if (!tag) return;
    if (tag->IsShowFrame()) ++frameCount_;
    tags_.push_back(std::move(tag));
}

CSwfStream CSwfMovieWriter::Build(int32_t width, int32_t height, int rate) {
    CSwfStream movie;
    for (int i = 0; i < kHeaderSize; ++i) movie.WriteByte(0);
    for (auto& tag : tags_) tag->Write(movie);
    movie.WriteTagHeader(kTagEnd, 0, nullptr);

    CSwfStream header;
    header.WriteByte('F');
    header.WriteByte('W');
    header.WriteByte('S');
    header.WriteByte(5);
    header.WriteDWord(static_cast<uint32_t>(movie.TotalSize()));
    header.WriteBits(17, 5);
    header.WriteBits(0, 17);
    header.WriteBits(static_cast<uint32_t>(width), 17);
    header.WriteBits(0, 17);
    header.WriteBits(static_cast<uint32_t>(height), 17);
    header.FlushBits();
    header.WriteByte(0);
    header.WriteByte(static_cast<uint32_t>(rate));
    header.WriteWord(static_cast<uint32_t>(frameCount_));
    std::memcpy(movie.Committed().data(), header.Committed().data(), kHeaderSize);
    return movie;
}

std::vector<uint8_t> CSwfMovieWriter::WriteToBytes(int32_t width, int32_t height, int rate) {
    CSwfStream movie = Build(width, height, rate);
    ResetCharacterIdCounter();
    return movie.ToBytes();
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
    CSwfStream movie = Build(width, height, rate);
    bool ok = movie.WriteToFile(file);
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    ResetCharacterIdCounter();
    return ok;
}

}  // namespace kino::swf
