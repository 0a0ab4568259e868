#pragma once

// MPEG audio data for the tests, made in code.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kino::test {

// count MPEG audio frames of the given 4 header bytes, each filled out to length bytes
// with copies of its own header: a scan that skips a frame by a wrong length lands on
// one of those copies and counts too much.
inline std::vector<uint8_t> Frames(std::initializer_list<uint8_t> header, size_t length,
                                   int count) {
    std::vector<uint8_t> frame;
    while (frame.size() < length) frame.insert(frame.end(), header.begin(), header.end());
    frame.resize(length);
    std::vector<uint8_t> out;
    for (int i = 0; i < count; ++i) out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

}  // namespace kino::test
