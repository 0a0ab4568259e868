#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kino::editing {

// The "Transition Style:" lists of the effect pages. The entry index is the transition
// style code; the pages spell two entries differently.
enum class ETransitionSpelling {
    kPosition,  // "Waves", "Zig-Zag"
    kColor,     // "Waves", "Zig - Zag"
    kScale,     // "Wave", "Zig - Zag" (the rotation page too)
};

std::vector<std::string> TransitionEntries(ETransitionSpelling spelling);

// A stored style outside the list's codes shows as None.
uint16_t TransitionEntryIndex(uint16_t style);

// The reserved quick-effect entries: a word in angle brackets.
inline constexpr const char* kCustomizedEntry = "<Customized>";
inline constexpr const char* kAddNewEntry = "<Add New>";
inline constexpr const char* kClearEntry = "<Clear>";

}  // namespace kino::editing
