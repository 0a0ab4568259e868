#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace kino::swfimport {

// A file that cannot be read as a whole: a read past the end of its tag or of the file,
// or values that contradict each other. The reader catches it and empties the movie.
class CSwfReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds-checked reader over the bytes of one file. 16- and 32-bit values are
// little-endian; bit fields are read most significant bit first and signed ones are
// sign-extended from their width. Every read stays below the limit (the end of the
// current tag or record); reading past it throws CSwfReadError. Byte-aligned reads drop
// any bits left over from a bit field.
class CSwfInput {
public:
    CSwfInput(const uint8_t* data, size_t size) : data_(data), limit_(size) {}

    size_t Position() const { return pos_; }
    size_t Limit() const { return limit_; }
    size_t Remaining() const { return limit_ - pos_; }

    // Moves to pos, which must lie within the current limit.
    void Seek(size_t pos);
    // Drops the bits left over from a bit field.
    void Align() { bitCount_ = 0; }

    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    int16_t ReadS16() { return static_cast<int16_t>(ReadU16()); }

    // n bits, 0 <= n <= 32; a wider field is an inconsistency.
    uint32_t ReadUBits(int n);
    int32_t ReadSBits(int n);
    bool ReadFlag() { return ReadUBits(1) != 0; }

    // A zero-terminated string; the terminator is consumed, not returned.
    std::string ReadString();
    // length bytes as a string.
    std::string ReadChars(size_t length);
    // The next length bytes, without copying.
    std::span<const uint8_t> ReadBlock(size_t length);
    // Every byte up to the limit.
    std::span<const uint8_t> ReadRest() { return ReadBlock(Remaining()); }

private:
    friend class CLimitScope;

    void Need(size_t length) const;

    const uint8_t* data_;
    size_t pos_ = 0;
    size_t limit_;
    uint32_t bitBuffer_ = 0;  // the byte bits are taken from
    int bitCount_ = 0;        // bits of bitBuffer_ not yet read
};

// Narrows the input's limit to end (a tag's or a record's end) for the life of the
// scope; end must not lie past the limit in force, nor before the position.
class CLimitScope {
public:
    CLimitScope(CSwfInput& in, size_t end);
    ~CLimitScope() { in_.limit_ = saved_; }
    CLimitScope(const CLimitScope&) = delete;
    CLimitScope& operator=(const CLimitScope&) = delete;

private:
    CSwfInput& in_;
    size_t saved_;
};

}  // namespace kino::swfimport
