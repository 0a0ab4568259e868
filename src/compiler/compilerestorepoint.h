#pragma once

#include <cstdint>
#include <vector>

#include "engine/foinstance.h"
#include "model/vfbdata.h"

namespace kino::compiler {

// What a compile run changes in a project before it is done: the character-id counter,
// the instance and tween libraries it empties, and the JPEG qualities and bit rates a
// whole-movie compile takes from the settings. Taken before a run, it puts the project
// back exactly as it was when the run is cancelled, so that a save gives the same bytes.
class CCompileRestorePoint {
public:
    // Takes the project's instance and tween libraries out (a compile starts with empty
    // ones) and notes the rest.
    explicit CCompileRestorePoint(model::CVFBData& project);

    // Gives the project back the state noted: only once, later calls do nothing.
    void Restore(model::CVFBData& project);

private:
    bool m_restored = false;
    int32_t m_nextCharId = 0;
    engine::CFOInstanceLibrary m_instances;
    engine::CTweenLibrary m_tweens;
    std::vector<int32_t> m_qualities;
    std::vector<int32_t> m_bitRates;
};

}  // namespace kino::compiler
