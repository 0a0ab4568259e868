#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/movie.h"
#include "swf/swfstream.h"
#include "swfimport/swfreader.h"

// Hand-assembled SWF files for the reader tests: tags from bytes, a header around them.
namespace kino::swfimport::test {

using Bytes = std::vector<uint8_t>;

inline void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) Append(all, p);
    return all;
}

inline Bytes Word(uint32_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

inline Bytes DWord(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

// A whole tag: the short header below 63 bytes of body, the long one from 63 on or when
// asked for.
inline Bytes Tag(int code, const Bytes& body, bool longHeader = false) {
    Bytes tag;
    if (body.size() < 63 && !longHeader) {
        Append(tag, Word(static_cast<uint32_t>(code << 6) | static_cast<uint32_t>(body.size())));
    } else {
        Append(tag, Word(static_cast<uint32_t>(code << 6) | 63u));
        Append(tag, DWord(static_cast<uint32_t>(body.size())));
    }
    Append(tag, body);
    return tag;
}

inline Bytes EndTag() { return {0, 0}; }
inline Bytes ShowFrame() { return Tag(1, {}); }

// Bit fields packed as the format packs them, padded to the byte.
class Bits {
public:
    Bits& U(uint32_t value, int n) {
        s_.WriteBits(value, n);
        return *this;
    }
    Bits& S(int32_t value, int n) { return U(static_cast<uint32_t>(value), n); }
    Bytes Done() {
        s_.FlushBits();
        return s_.ToBytes();
    }

private:
    swf::CSwfStream s_;
};

// The empty rectangle and the identity matrix, one byte each.
inline Bytes NoRect() { return {0x00}; }
inline Bytes NoMatrix() { return {0x00}; }

// Header (signature, version 5, length, a 550 x 400 stage, 12 frames a second, the frame
// count) followed by the tags as given; the End tag is the caller's.
inline Bytes SwfWith(const Bytes& tags, uint16_t frameCount = 1) {
    Bytes header = {'F', 'W', 'S', 5, 0, 0, 0, 0};
    Append(header, Bits().U(17, 5).U(0, 17).U(11000, 17).U(0, 17).U(8000, 17).Done());
    Append(header, {0x00, 12});
    Append(header, Word(frameCount));
    Bytes file = Concat({header, tags});
    const Bytes length = DWord(static_cast<uint32_t>(file.size()));
    std::copy(length.begin(), length.end(), file.begin() + 4);
    return file;
}

// The tags, then the End tag.
inline Bytes Swf(std::initializer_list<Bytes> tags, uint16_t frameCount = 1) {
    Bytes all;
    for (const Bytes& t : tags) Append(all, t);
    Append(all, EndTag());
    return SwfWith(all, frameCount);
}

inline bool Read(const Bytes& file, engine::CMovie& movie, uint16_t firstId = 1,
                 ReadPurpose purpose = ReadPurpose::Import) {
    CSwfReader reader(movie, firstId, purpose);
    return reader.ReadBytes(file.data(), file.size());
}

inline bool ReadForPlay(const Bytes& file, engine::CMovie& movie, uint16_t firstId = 1) {
    return Read(file, movie, firstId, ReadPurpose::Play);
}

inline constexpr ReadPurpose kPurposes[] = {ReadPurpose::Import, ReadPurpose::Play};

inline const char* PurposeName(ReadPurpose purpose) {
    return purpose == ReadPurpose::Play ? "play" : "import";
}

}  // namespace kino::swfimport::test
