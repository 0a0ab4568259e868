#pragma once

// Reads the encoded movie of the publish request back into bytes, as the hosting service
// does: each chunk line gives its byte count, and the characters of 6 bits + 32 come in
// fours for three bytes. Any deviation from the format is a failure.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kino::publish::testing {

struct DecodedMovie {
    std::string name;
    std::vector<uint8_t> bytes;
    std::vector<size_t> chunkCounts;
};

inline std::optional<DecodedMovie> DecodeMovie(const std::string& text) {
    DecodedMovie movie;
    const std::string begin = "begin 665 ";
    if (text.compare(0, begin.size(), begin) != 0) return std::nullopt;
    size_t at = text.find('\n');
    if (at == std::string::npos) return std::nullopt;
    movie.name = text.substr(begin.size(), at - begin.size());
    ++at;
    while (at < text.size() && text[at] != '\'') {
        const size_t hash = text.find('#', at);
        const size_t end = text.find('\n', at);
        if (hash == std::string::npos || end == std::string::npos || hash > end) return std::nullopt;
        const std::string digits = text.substr(at, hash - at);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const size_t count = std::stoul(digits);
        const std::string chars = text.substr(hash + 1, end - hash - 1);
        if (chars.size() != (count + 2) / 3 * 4) return std::nullopt;
        std::vector<uint8_t> chunk;
        for (size_t i = 0; i < chars.size(); i += 4) {
            uint8_t v[4];
            for (size_t k = 0; k < 4; ++k) {
                const int c = static_cast<unsigned char>(chars[i + k]) - 32;
                if (c < 0 || c > 63) return std::nullopt;
                v[k] = static_cast<uint8_t>(c);
            }
            chunk.push_back(static_cast<uint8_t>((v[0] << 2) | (v[1] >> 4)));
            chunk.push_back(static_cast<uint8_t>(((v[1] & 15) << 4) | (v[2] >> 2)));
            chunk.push_back(static_cast<uint8_t>(((v[2] & 3) << 6) | v[3]));
        }
        movie.bytes.insert(movie.bytes.end(), chunk.begin(),
                           chunk.begin() + static_cast<std::ptrdiff_t>(count));
        movie.chunkCounts.push_back(count);
        at = end + 1;
    }
    if (text.compare(at, std::string::npos, "'\nend\n") != 0) return std::nullopt;
    return movie;
}

}  // namespace kino::publish::testing
