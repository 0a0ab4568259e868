#pragma once

#include <cstdint>
#include <vector>

#include "engine/foinstance.h"
#include "model/vfbdata.h"
#include "model/vfbobject.h"

namespace kino::compiler {

// What a compile run changes in a project before it is done: the character-id counter,
// the instance and tween libraries it empties, the JPEG qualities and bit rates a
// whole-movie compile takes from the settings, and each scene object's measured size and
// rectangles. Taken before a run, it puts the project
// back exactly as it was when the run is cancelled, so that a save gives the same bytes.
class CCompileRestorePoint {
public:
    // Takes the project's instance and tween libraries out (a compile starts with empty
    // ones) and notes the rest.
    explicit CCompileRestorePoint(model::CVFBData& project);

    // Gives the project back the state noted: only once, later calls do nothing.
    void Restore(model::CVFBData& project);

private:
    // A scene object as the compile found it.
    struct ObjectState {
        model::CVFBObject* object = nullptr;
        model::CVFBData* owner = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        model::ObjectRect beginRect;
        model::ObjectRect endRect;
    };

    bool m_restored = false;
    int32_t m_nextCharId = 0;
    engine::CFOInstanceLibrary m_instances;
    engine::CTweenLibrary m_tweens;
    std::vector<int32_t> m_qualities;
    std::vector<int32_t> m_bitRates;
    std::vector<ObjectState> m_objects;
};

}  // namespace kino::compiler
