/*
 * Implements the reader's bit fields, strings, skips and sub-readers. Bit fields take bits from a
 * one-byte buffer, most significant bit first, and refill it from the byte stream. Every
 * byte-level operation here drops that buffer with Align first. Running past the end sets the
 * truncated flag, Invalidate records the first decoding problem, and either state makes later
 * reads return empty values.
 */
#include "cli/swfdump_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "cli/swfdump_format.h"

namespace kino::cli::swfdump {

void Reader::Invalidate(std::string why) {
    // Only the first problem is kept, and once the reader is truncated no reason is recorded.
    if (Ok()) invalid_ = std::move(why);
}

uint32_t Reader::UB(int n) {
    // The result is 32 bits wide, so wider fields are invalid.
    if (n > 32) {
        Invalidate(Fmt("bit field of %d bits", n));
        return 0;
    }
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
        if (bitsLeft_ == 0) {
            // If the bytes run out partway through a field, the partial value is dropped and 0
            // returned.
            if (!Ok() || pos_ >= size_) {
                if (Ok()) truncated_ = true;
                return 0;
            }
            bits_ = data_[pos_++];
            bitsLeft_ = 8;
        }
        --bitsLeft_;
        v = (v << 1) | ((bits_ >> bitsLeft_) & 1u);
    }
    return Ok() ? v : 0;
}

int32_t Reader::SB(int n) {
    uint32_t v = UB(n);
    // n = 5 with v = 30 (11110) has bit 4 set and gives -2. At 32 bits the value is already full
    // width, and n = 0 gives 0.
    if (n > 0 && n < 32 && ((v >> (n - 1)) & 1u)) v |= ~0u << n;
    return static_cast<int32_t>(v);
}

std::string Reader::Str() {
    if (!Need(1)) return {};
    const void* zero = std::memchr(Here(), 0, Remaining());
    if (zero == nullptr) {
        std::string s(reinterpret_cast<const char*>(Here()), Remaining());
        // Without a terminator the rest is returned and the reader ends truncated.
        pos_ = size_;
        truncated_ = true;
        return s;
    }
    const size_t n = static_cast<size_t>(static_cast<const uint8_t*>(zero) - Here());
    std::string s(reinterpret_cast<const char*>(Here()), n);
    // The terminator is stepped over as well.
    pos_ += n + 1;
    return s;
}

std::string Reader::Chars(size_t n) {
    Align();
    if (!Ok()) return {};
    const size_t take = std::min(n, Remaining());
    std::string s(reinterpret_cast<const char*>(Here()), take);
    pos_ += take;
    if (take < n) truncated_ = true;
    return s;
}

void Reader::Skip(size_t n) {
    Align();
    if (!Ok()) return;
    if (n > Remaining()) {
        pos_ = size_;
        truncated_ = true;
    } else {
        pos_ += n;
    }
}

void Reader::SkipRest() {
    Align();
    // Moves to the end even when the reader has failed, and leaves its state unchanged.
    pos_ = size_;
}

Reader Reader::Sub(size_t n) {
    Align();
    const size_t take = std::min(n, Remaining());
    // The sub-reader's base keeps its offsets as file offsets.
    Reader sub(Here(), take, Offset());
    pos_ += take;
    if (take < n) truncated_ = true;
    return sub;
}

}  // namespace kino::cli::swfdump
