/*
 * Computes from the header alone the least end of a 64-bit little-endian ELF program's own bytes:
 * the end of the section header table, of the program header table, or of the header itself,
 * whichever is largest.
 */
#include "flashpla/elfimage.h"

#include <elf.h>

#include <algorithm>
#include <cstring>

namespace kino::flashpla {

uint64_t ElfImageEnd(std::span<const uint8_t> header) {
    if (header.size() < sizeof(Elf64_Ehdr)) return 0;
    Elf64_Ehdr elf;
    // Copied into a struct, so fields are read without relying on the span's alignment.
    std::memcpy(&elf, header.data(), sizeof elf);
    if (std::memcmp(elf.e_ident, ELFMAG, SELFMAG) != 0 || elf.e_ident[EI_CLASS] != ELFCLASS64 ||
        elf.e_ident[EI_DATA] != ELFDATA2LSB)
        return 0;
    // Offsets near 2^64 would wrap the sums: a header that claims them is not believed.
    constexpr uint64_t kLimit = uint64_t{1} << 62;
    if (elf.e_shoff > kLimit || elf.e_phoff > kLimit) return 0;
    // Count and entry size are 16-bit, so their product stays below 2^32. For example, offset
    // 10000 plus 30 entries of 64 bytes ends at 11920.
    const uint64_t sections = elf.e_shoff + uint64_t{elf.e_shnum} * elf.e_shentsize;
    const uint64_t programs = elf.e_phoff + uint64_t{elf.e_phnum} * elf.e_phentsize;
    return std::max({sections, programs, uint64_t{elf.e_ehsize}});
}

}  // namespace kino::flashpla
