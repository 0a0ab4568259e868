#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "swffiles.h"

namespace kino::swfimport::test {

// A file the reader must refuse as a whole, and the first id to read it from.
struct MalformedFile {
    std::string what;
    Bytes file;
    uint16_t firstId = 1;
};

// Wrong signatures and lengths, tags longer than what holds them or cut off by its end,
// fields wider than 32 bits, counts far beyond the bytes, sprites nested too deep,
// records cut short.
std::vector<MalformedFile> MalformedFiles();

// depth sprites, each inside the one before.
Bytes NestedSprites(int depth);
// count empty shapes, all with the file id 9.
Bytes EmptyShapes(int count);
// The file with another length in its header.
Bytes WithLength(Bytes file, uint32_t length);

}  // namespace kino::swfimport::test
