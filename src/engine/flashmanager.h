#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/audiolibrary.h"
#include "engine/foinstance.h"
#include "engine/imagelibrary.h"
#include "engine/textlibrary.h"

namespace kino::engine {

// The engine state kept inside every project: the character-id counter that every
// asset, imported movie and compile draws its SWF ids from, and the five libraries of
// pictures, instances, tweens, texts and sounds. The reserved values exist only so that
// project files keep their layout; nothing reads them. The libraries own their records,
// so a manager moves but is not copied.
class CFlashManager {
public:
    CFlashManager() = default;
    CFlashManager(const CFlashManager&) = delete;
    CFlashManager& operator=(const CFlashManager&) = delete;
    CFlashManager(CFlashManager&&) = default;
    CFlashManager& operator=(CFlashManager&&) = default;

    // Returns the next free character id and advances the counter.
    int32_t AllocateCharacterId();
    int32_t GetNextCharacterId() const { return m_nextCharId; }
    // The compile run gives its ids back, and the SWF import takes a block, through this.
    void SetNextCharacterId(int32_t id) { m_nextCharId = id; }

    CImageLibrary& GetImageLibrary() { return m_imageLibrary; }
    const CImageLibrary& GetImageLibrary() const { return m_imageLibrary; }
    // Instances and tweens exist only while a compile runs.
    CFOInstanceLibrary& GetInstanceLibrary() { return m_instanceLibrary; }
    const CFOInstanceLibrary& GetInstanceLibrary() const { return m_instanceLibrary; }
    CTweenLibrary& GetTweenLibrary() { return m_tweenLibrary; }
    const CTweenLibrary& GetTweenLibrary() const { return m_tweenLibrary; }
    CTextLibrary& GetTextLibrary() { return m_textLibrary; }
    const CTextLibrary& GetTextLibrary() const { return m_textLibrary; }
    CAudioLibrary& GetAudioLibrary() { return m_audioLibrary; }
    const CAudioLibrary& GetAudioLibrary() const { return m_audioLibrary; }

    int32_t m_nextCharId = 1;
    int32_t m_reservedA = 1;
    int32_t m_reservedB = 0;
    CImageLibrary m_imageLibrary;
    CFOInstanceLibrary m_instanceLibrary;
    CTweenLibrary m_tweenLibrary;
    CTextLibrary m_textLibrary;
    CAudioLibrary m_audioLibrary;
    int32_t m_reservedC = 0;
    // The project file stores them with the 2nd and 3rd, 6th and 7th, 10th and 11th
    // swapped; they are read back into the same slots.
    std::array<uint8_t, 12> m_reservedFlags{};
    int32_t m_reservedD = 0;
    int32_t m_reservedE = 0;
    // Only the first three go into the project file.
    std::array<std::string, 5> m_reservedStrings;
    int32_t m_reservedF = 0;
    int32_t m_reservedG = 0;
};

}  // namespace kino::engine
