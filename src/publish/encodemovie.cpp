/*
 * Turns a movie's bytes into the text the publish request carries: a head line, one line per chunk
 * and a tail. EncodeMovie first adds up the exact output length, using the same chunk arithmetic
 * it later writes with. It then fills a string of that size through a raw pointer, so the two
 * loops must stay in step. Each three bytes become four characters through two look-ups in a pair
 * table built at compile time. EncodeMovieFile reads a file whole and names the text after the
 * file.
 */
#include "publish/encodemovie.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace kino::publish {

namespace {

// 4095 is 1365 groups of three, so every full chunk is whole groups and only the last chunk can
// end in a partial group.
constexpr size_t kChunk = 4095;

// Counts at least one digit, so zero counts as "0"; 4095 gives 4.
size_t DecimalDigits(size_t value) {
    size_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Fills the digits from right to left into the space DecimalDigits counts, and writes no
// terminator; 4095 writes '4', '0', '9', '5' and returns out + 4.
char* PutDecimal(char* out, size_t value) {
    const size_t digits = DecimalDigits(value);
    for (size_t i = digits; i > 0; --i) {
        out[i - 1] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + digits;
}

// Two characters for every 12 bits: a group of three bytes is two table look-ups.
using CharPair = std::array<char, 2>;
// Entry i holds its upper six bits + 32 and its lower six bits + 32, so every character lies in
// 32..95; i = 65 gives (33, 33).
constexpr std::array<CharPair, 4096> MakePairs() {
    std::array<CharPair, 4096> pairs{};
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {static_cast<char>((i >> 6) + 32), static_cast<char>((i & 63) + 32)};
    return pairs;
}
constexpr std::array<CharPair, 4096> kPairs = MakePairs();

// b0 >> 2; ((b0 & 3) << 4) | (b1 >> 4); ((b1 & 15) << 2) | (b2 >> 6); b2 & 63; each + 32.
inline char* PutGroup(char* out, uint8_t b0, uint8_t b1, uint8_t b2) {
    // The 24 bits of a group: the upper 12 select the first two characters and the lower 12 the
    // last two.
    const uint32_t bits = (uint32_t{b0} << 16) | (uint32_t{b1} << 8) | b2;
    std::memcpy(out, kPairs[bits >> 12].data(), 2);
    std::memcpy(out + 2, kPairs[bits & 0xFFF].data(), 2);
    return out + 4;
}

}  // namespace

std::string EncodeMovie(std::span<const uint8_t> bytes, const std::string& name) {
    const std::string head = "begin 665 " + name + "\n";
    static constexpr char kTail[] = "'\nend\n";
    // 8190 bytes give 8190 / 4095 + 1 = 3 chunks, the last with count 0.
    const size_t chunks = bytes.size() / kChunk + 1;

    // The exact length first, so that the text is written in one pass without growing.
    size_t length = head.size() + sizeof kTail - 1;
    for (size_t c = 0; c < chunks; ++c) {
        const size_t count = c + 1 < chunks ? kChunk : bytes.size() % kChunk;
        // Digits of the count, '#', four characters per started group, and a newline; a 10-byte
        // chunk takes 2 + 1 + 16 + 1 = 20.
        length += DecimalDigits(count) + 1 + (count + 2) / 3 * 4 + 1;
    }

    // Zero-filled, and fully overwritten only while this length matches what the writing loop puts
    // out.
    std::string text(length, '\0');
    char* out = text.data();
    out = std::copy(head.begin(), head.end(), out);
    const uint8_t* data = bytes.data();
    for (size_t c = 0; c < chunks; ++c) {
        const size_t count = c + 1 < chunks ? kChunk : bytes.size() % kChunk;
        const uint8_t* chunk = data + c * kChunk;
        out = PutDecimal(out, count);
        *out++ = '#';
        const size_t whole = count / 3 * 3;
        for (size_t i = 0; i < whole; i += 3) out = PutGroup(out, chunk[i], chunk[i + 1], chunk[i + 2]);
        // One or two bytes are left over; the missing ones are sent as zero, and the group still
        // takes four characters.
        if (const size_t rest = count - whole; rest != 0)
            out = PutGroup(out, chunk[whole], rest > 1 ? chunk[whole + 1] : 0, 0);
        *out++ = '\n';
    }
    // sizeof counts the array's terminating NUL, which is not copied.
    std::copy(kTail, kTail + sizeof kTail - 1, out);
    return text;
}

bool EncodeMovieFile(const std::string& path, std::string& out) {
    std::vector<uint8_t> bytes;
    // On a read failure, out is left as it was.
    if (platform::ReadWholeFile(path, bytes) != platform::FileErrorKind::None) return false;
    // "/tmp/a.swf" gives the name "a.swf"; a path without '/' is used whole.
    const size_t slash = path.find_last_of('/');
    out = EncodeMovie(bytes, slash == std::string::npos ? path : path.substr(slash + 1));
    return true;
}

}  // namespace kino::publish
