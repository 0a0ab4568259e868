#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace kino::swf {

// Bit-level output buffer for one tag body or one whole movie. Large payloads are
// not copied in: AddChunk records a pointer to bytes owned by the model, and the
// chunk travels by Append into enclosing streams until WriteToFile puts it on disk.
class CSwfStream {
public:
    struct Chunk {
        int32_t offset;        // committed length at which the chunk belongs
        const uint8_t* data;   // owned by the model object that supplied it
        int32_t length;
        // Set when the bytes belong to a writer rather than the model: keeps them alive
        // however long the chunk travels, whatever becomes of the writer.
        std::shared_ptr<const void> owner;
    };

    CSwfStream() { buffer_.reserve(1024); }
    CSwfStream(const CSwfStream&) = delete;
    CSwfStream& operator=(const CSwfStream&) = delete;
    CSwfStream(CSwfStream&&) = default;
    CSwfStream& operator=(CSwfStream&&) = default;

    // Appends the low n bits of value (0 <= n <= 32), most significant first.
    void WriteBits(uint32_t value, int n) {
        if (n <= 0) return;
        if (n > 32) n = 32;
        if (pendingCount_ + n < 8) {  // stays within the byte being filled
            pending_ = (pending_ << n) | (value & ((1u << n) - 1));
            pendingCount_ += n;
            return;
        }
        // Fewer than 8 pending bits plus at most 32 new ones fit in 64 bits.
        pending_ = (pending_ << n) | (value & ((uint64_t{1} << n) - 1));
        pendingCount_ += n;
        while (pendingCount_ >= 8) {
            pendingCount_ -= 8;
            Commit(static_cast<uint8_t>(pending_ >> pendingCount_));
        }
        pending_ &= (uint64_t{1} << pendingCount_) - 1;
    }
    void WriteByte(uint32_t v) {
        if (pendingCount_ == 0) {
            Commit(static_cast<uint8_t>(v));
            return;
        }
        WriteBits(v & 0xFFu, 8);
    }
    void WriteWord(uint32_t v);
    void WriteDWord(uint32_t v);
    // Commits a partly filled accumulator (its low bits zero); no-op when empty.
    void FlushBits();
    void WriteString(std::string_view s, bool terminate);

    void AddChunk(const uint8_t* data, int32_t length, std::shared_ptr<const void> owner = {});
    // Moves other's committed bytes and chunks to the end of this stream.
    void Append(CSwfStream& other);
    // Tag header: short form below 63 bytes, long form from 63 on; then Append(*body).
    void WriteTagHeader(int code, int32_t length, CSwfStream* body);

    int32_t Length() const { return static_cast<int32_t>(buffer_.size()); }
    int32_t TotalSize() const;
    const std::vector<uint8_t>& Committed() const { return buffer_; }
    std::vector<uint8_t>& Committed() { return buffer_; }
    const std::vector<Chunk>& Chunks() const { return chunks_; }

    // Committed bytes and chunks interleaved, as they go to a file.
    std::vector<uint8_t> ToBytes() const;
    // Returns false when the file reports a write error.
    bool WriteToFile(std::FILE* file) const;
    // Forgets the committed bytes and chunks, for a stream whose bytes have gone to a
    // file already; bits still pending stay.
    void ClearCommitted() {
        buffer_.clear();
        chunks_.clear();
    }

private:
    void Commit(uint8_t byte) { buffer_.push_back(byte); }

    std::vector<uint8_t> buffer_;
    std::vector<Chunk> chunks_;
    uint64_t pending_ = 0;  // bits not yet committed, in the low pendingCount_ bits
    int pendingCount_ = 0;  // always below 8 between calls
};

// Bits needed for value taken as unsigned, plus extra; MinBits(0, extra) == extra.
inline int MinBits(uint32_t value, int extra) { return std::bit_width(value) + extra; }
// The widest field a 5-bit count (matrices, rectangles, move-to) or a 4-bit count (colour
// transform terms, style indices) can name.
inline constexpr int kMaxCountedBits = 31;
inline constexpr int kMaxFourBitCount = 15;
// Signed fields whose width is given by a count: the magnitude's bits plus a sign bit,
// but never more than maxBits. A value of -2^(maxBits - 1), which a file can hold, still
// fits exactly; values beyond are held at the ends of the field (FitSigned).
inline int CountedSignedBits(uint32_t maxAbs, int maxBits = kMaxCountedBits) {
    return std::min(MinBits(maxAbs, 1), maxBits);
}
// v as a signed field of bits (1 to 32) bits, held at the ends of that width.
inline uint32_t FitSigned(int64_t v, int bits) {
    const int64_t high = (int64_t{1} << (bits - 1)) - 1;
    return static_cast<uint32_t>(std::clamp(v, -high - 1, high));
}
// Largest magnitude of four signed values, as an unsigned number (no overflow at INT32_MIN).
inline uint32_t MaxAbs(int32_t a, int32_t b, int32_t c = 0, int32_t d = 0) {
    auto mag = [](int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); };
    const uint32_t ab = mag(a) > mag(b) ? mag(a) : mag(b);
    const uint32_t cd = mag(c) > mag(d) ? mag(c) : mag(d);
    return ab > cd ? ab : cd;
}

}  // namespace kino::swf
