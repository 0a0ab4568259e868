/*
 * Carries out CSwfInput's reads over a byte array, with pos_ kept within limit_. Byte-aligned
 * reads first drop leftover bits and then check their length with Need. ReadUBits draws bits from
 * a one-byte buffer. CLimitScope narrows limit_ for a tag or record and restores it afterwards.
 */
#include "swfimport/swfinput.h"

namespace kino::swfimport {

void CSwfInput::Need(size_t length) const {
    // Written as a subtraction so that a huge length cannot overflow pos_ + length; this relies on
    // pos_ never exceeding limit_.
    if (length > limit_ - pos_) throw CSwfReadError("read past the end of the data");
}

void CSwfInput::Seek(size_t pos) {
    if (pos > limit_) throw CSwfReadError("position past the end of the data");
    pos_ = pos;
    bitCount_ = 0;
}

uint8_t CSwfInput::ReadU8() {
    Align();
    Need(1);
    return data_[pos_++];
}

uint16_t CSwfInput::ReadU16() {
    Align();
    Need(2);
    // Little-endian: bytes 0x34 0x12 give 0x1234.
    const uint16_t v = static_cast<uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
}

uint32_t CSwfInput::ReadU32() {
    Align();
    Need(4);
    const uint32_t v = uint32_t{data_[pos_]} | uint32_t{data_[pos_ + 1]} << 8 |
                       uint32_t{data_[pos_ + 2]} << 16 | uint32_t{data_[pos_ + 3]} << 24;
    pos_ += 4;
    return v;
}

uint32_t CSwfInput::ReadUBits(int n) {
    if (n < 0 || n > 32) throw CSwfReadError("bit field wider than 32 bits");
    uint64_t value = 0;
    // For example, byte 0xB4 (10110100): ReadUBits(3) gives 101 = 5 and leaves 5 bits, and a
    // following ReadUBits(4) gives 1010 = 10. The 64-bit value keeps the shift by take safe.
    while (n > 0) {
        if (bitCount_ == 0) {
            Need(1);
            bitBuffer_ = data_[pos_++];
            bitCount_ = 8;
        }
        const int take = n < bitCount_ ? n : bitCount_;
        const uint32_t bits = (bitBuffer_ >> (bitCount_ - take)) & ((1u << take) - 1);
        value = (value << take) | bits;
        bitCount_ -= take;
        n -= take;
    }
    return static_cast<uint32_t>(value);
}

int32_t CSwfInput::ReadSBits(int n) {
    const uint32_t raw = ReadUBits(n);
    // A 0-bit field is 0, and a 32-bit one needs no extension.
    if (n == 0 || n == 32) return static_cast<int32_t>(raw);
    // Example: n = 3 and raw 101 = 5. The sign is 4, 5 ^ 4 = 1, and 1 - 4 = -3.
    const uint32_t sign = 1u << (n - 1);
    // Two's complement from n bits: flip the sign bit and take it off again.
    return static_cast<int32_t>(raw ^ sign) - static_cast<int32_t>(sign);
}

std::string CSwfInput::ReadString() {
    Align();
    std::string s;
    for (;;) {
        // An unterminated string that reaches the limit throws rather than running on.
        Need(1);
        const uint8_t c = data_[pos_++];
        if (c == 0) return s;
        s.push_back(static_cast<char>(c));
    }
}

std::string CSwfInput::ReadChars(size_t length) {
    const std::span<const uint8_t> bytes = ReadBlock(length);
    return std::string(bytes.begin(), bytes.end());
}

std::span<const uint8_t> CSwfInput::ReadBlock(size_t length) {
    Align();
    Need(length);
    // The span points into data_ and stays valid only as long as those bytes do.
    const std::span<const uint8_t> block(data_ + pos_, length);
    pos_ += length;
    return block;
}

CLimitScope::CLimitScope(CSwfInput& in, size_t end) : in_(in), saved_(in.limit_) {
    // The check comes before the limit changes, so a throw leaves the input as it was.
    if (end > in.limit_ || end < in.pos_) throw CSwfReadError("record runs past its container");
    in_.limit_ = end;
}

}  // namespace kino::swfimport
