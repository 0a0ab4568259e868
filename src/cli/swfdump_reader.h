#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kino::cli::swfdump {

// Bounds-checked little-endian reader over one stretch of bytes (a file, a tag body,
// an action payload). A read past the end returns 0 and marks the reader truncated;
// once truncated or invalid, every read returns 0 without moving, so decoders read
// on without checks, their loops end, and the caller reports the state once.
class Reader {
public:
    // base is the file offset of data[0], so offsets in the dump are file offsets.
    Reader(const uint8_t* data, size_t size, size_t base)
        : data_(size ? data : &kNothing), size_(size), base_(base) {}

    size_t Offset() const { return base_ + pos_; }
    size_t Remaining() const { return size_ - pos_; }
    const uint8_t* Here() const { return data_ + pos_; }
    bool Ok() const { return !truncated_ && invalid_.empty(); }
    bool Truncated() const { return truncated_; }
    const std::string& Invalid() const { return invalid_; }
    // Records why the data cannot be decoded further; the first problem is kept.
    void Invalidate(std::string why);

    void Align() { bitsLeft_ = 0; }

    uint8_t U8() {
        if (!Need(1)) return 0;
        return data_[pos_++];
    }
    uint16_t U16() {
        if (!Need(2)) return 0;
        const auto v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    uint32_t U32() {
        if (!Need(4)) return 0;
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + static_cast<size_t>(i)];
        pos_ += 4;
        return v;
    }
    int16_t S16() { return static_cast<int16_t>(U16()); }

    // Unsigned bit field, most significant bit first.
    uint32_t UB(int n);
    // Signed bit field, sign-extended from its width.
    int32_t SB(int n);

    // Zero-terminated string; a missing terminator truncates.
    std::string Str();
    // n raw bytes as a string (length-prefixed names).
    std::string Chars(size_t n);
    void Skip(size_t n);
    void SkipRest();
    // The next n bytes as a reader of their own. When fewer are left, the sub-reader
    // gets what there is and this reader is marked truncated.
    Reader Sub(size_t n);

private:
    static constexpr uint8_t kNothing = 0;

    // Byte reads start at a byte boundary: the bit buffer is dropped first.
    bool Need(size_t n) {
        Align();
        if (!Ok()) return false;
        if (Remaining() < n) {
            pos_ = size_;
            truncated_ = true;
            return false;
        }
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    size_t base_;
    uint8_t bits_ = 0;
    int bitsLeft_ = 0;
    bool truncated_ = false;
    std::string invalid_;
};

}  // namespace kino::cli::swfdump
