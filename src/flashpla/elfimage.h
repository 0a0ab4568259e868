#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kino::flashpla {

// The ELF header is the first 64 bytes of a 64-bit program file.
inline constexpr size_t kElfHeaderSize = 64;

// Where a 64-bit little-endian ELF program's own bytes end at the least, as its header
// tells: the end of its section header table (which the linker writes last) or of its
// program header table, whichever lies further. 0 when header is not such an ELF header.
// Anything a projector appends lies beyond it.
uint64_t ElfImageEnd(std::span<const uint8_t> header);

}  // namespace kino::flashpla
