#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kino::engine {

// The engine state kept inside every project: the character-id counter that every
// asset, imported movie and compile draws its SWF ids from. The reserved values exist
// only so that project files keep their layout; nothing reads them.
class CFlashManager {
public:
    // Returns the next free character id and advances the counter.
    int32_t AllocateCharacterId();
    int32_t GetNextCharacterId() const { return m_nextCharId; }
    // The compile run gives its ids back, and the SWF import takes a block, through this.
    void SetNextCharacterId(int32_t id) { m_nextCharId = id; }

    int32_t m_nextCharId = 1;
    int32_t m_reservedA = 1;
    int32_t m_reservedB = 0;
    int32_t m_reservedC = 0;
    // Kept in the order of the file, written back unchanged.
    std::array<uint8_t, 12> m_reservedFlags{};
    int32_t m_reservedD = 0;
    int32_t m_reservedE = 0;
    // Only the first three go into the project file.
    std::array<std::string, 5> m_reservedStrings;
    int32_t m_reservedF = 0;
    int32_t m_reservedG = 0;
};

}  // namespace kino::engine
