/*
 * Builds SWF output as committed bytes plus chunks kept by pointer, then splices the chunks in at
 * their recorded offsets when ToBytes or WriteToFile emits the stream; bits still pending in the
 * accumulator are left out.
 */
#include "swf/swfstream.h"

#include <algorithm>

namespace kino::swf {

void CSwfStream::WriteWord(uint32_t v) {
    // Little-endian: 0x1234 goes out as 0x34 then 0x12.
    WriteByte(v);
    WriteByte(v >> 8);
}

void CSwfStream::WriteDWord(uint32_t v) {
    WriteByte(v);
    WriteByte(v >> 8);
    WriteByte(v >> 16);
    WriteByte(v >> 24);
}

void CSwfStream::FlushBits() {
    if (pendingCount_ > 0) {
        // Shifts the pending bits to the top of the byte: three pending bits 101 commit as
        // 10100000.
        Commit(static_cast<uint8_t>(pending_ << (8 - pendingCount_)));
        pending_ = 0;
        pendingCount_ = 0;
    }
}

void CSwfStream::WriteString(std::string_view s, bool terminate) {
    for (char c : s) WriteByte(static_cast<uint8_t>(c));
    if (terminate) WriteByte(0);
}

void CSwfStream::AddChunk(const uint8_t* data, int32_t length, std::shared_ptr<const void> owner) {
    if (length <= 0 || data == nullptr) return;
    // The chunk goes after the bytes committed so far; empty or null payloads are dropped.
    chunks_.push_back({Length(), data, length, std::move(owner)});
}

void CSwfStream::Append(CSwfStream& other) {
    const int32_t base = Length();
    buffer_.insert(buffer_.end(), other.buffer_.begin(), other.buffer_.end());
    for (Chunk& c : other.chunks_)
        chunks_.push_back({base + c.offset, c.data, c.length, std::move(c.owner)});
    other.chunks_.clear();
}

void CSwfStream::WriteTagHeader(int code, int32_t length, CSwfStream* body) {
    // Lengths up to 62 use the short field; from 63 on it holds 63 and a DWord follows, so code 39
    // with 100 bytes gives 2559, then 100.
    const uint32_t shortLen = static_cast<uint32_t>(std::min<int32_t>(length, 63));
    WriteWord((static_cast<uint32_t>(code) << 6) | shortLen);
    if (length >= 63) WriteDWord(static_cast<uint32_t>(length));
    if (body != nullptr) Append(*body);
}

int32_t CSwfStream::TotalSize() const {
    int64_t total = Length();
    for (const Chunk& c : chunks_) total += c.length;
    return static_cast<int32_t>(total);
}

std::vector<uint8_t> CSwfStream::ToBytes() const {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(TotalSize()));
    int32_t pos = 0;
    for (const Chunk& c : chunks_) {
        out.insert(out.end(), buffer_.begin() + pos, buffer_.begin() + c.offset);
        out.insert(out.end(), c.data, c.data + c.length);
        pos = c.offset;
    }
    out.insert(out.end(), buffer_.begin() + pos, buffer_.end());
    return out;
}

bool CSwfStream::WriteToFile(std::FILE* file) const {
    int32_t pos = 0;
    auto put = [file](const uint8_t* p, size_t n) {
        // A zero-length piece skips fwrite; a short write stops at once and yields false.
        return n == 0 || std::fwrite(p, 1, n, file) == n;
    };
    for (const Chunk& c : chunks_) {
        if (!put(buffer_.data() + pos, static_cast<size_t>(c.offset - pos))) return false;
        if (!put(c.data, static_cast<size_t>(c.length))) return false;
        pos = c.offset;
    }
    return put(buffer_.data() + pos, static_cast<size_t>(Length() - pos));
}

}  // namespace kino::swf
