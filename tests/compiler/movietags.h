#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/movie.h"

// The top-level tags of a written movie, for checks on what the compiler's definitions
// turn into.
namespace kino::compiler::test {

struct Tag {
    int code;
    std::vector<uint8_t> body;

    // The little-endian 16-bit value at a byte offset of the body.
    int Word(size_t at) const { return body.at(at) | body.at(at + 1) << 8; }
};

// Every tag after the 22-byte header of an uncompressed file, End included.
inline std::vector<Tag> Tags(const std::vector<uint8_t>& file) {
    std::vector<Tag> tags;
    size_t pos = 22;
    while (pos + 2 <= file.size()) {
        const int word = file[pos] | file[pos + 1] << 8;
        pos += 2;
        size_t length = static_cast<size_t>(word & 0x3F);
        if (length == 0x3F) {
            if (pos + 4 > file.size()) break;
            length =
                file[pos] | file[pos + 1] << 8 | file[pos + 2] << 16 | size_t{file[pos + 3]} << 24;
            pos += 4;
        }
        if (pos + length > file.size()) break;
        const auto from = file.begin() + static_cast<std::ptrdiff_t>(pos);
        tags.push_back({word >> 6, {from, from + static_cast<std::ptrdiff_t>(length)}});
        pos += length;
    }
    EXPECT_EQ(pos, file.size()) << "the last tag runs past the end of the file";
    return tags;
}

// Places character at depth 30 in a new first frame, so that writing the movie emits the
// character's definition and everything it holds.
inline void PlaceInFirstFrame(engine::CMovie& movie, int32_t character) {
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_hasCharacter = 1;
    place->m_characterId = static_cast<int16_t>(character);
    place->m_depth = 30;
    place->m_hasMatrix = 1;
    movie.m_frames.push_back(std::make_unique<swf::CFrame>());
    movie.m_frames[0]->m_places.push_back(std::move(place));
}

inline std::vector<int> Codes(const std::vector<Tag>& tags) {
    std::vector<int> codes;
    for (const Tag& t : tags) codes.push_back(t.code);
    return codes;
}

}  // namespace kino::compiler::test
