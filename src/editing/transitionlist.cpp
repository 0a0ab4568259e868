/*
 * Spells the effect pages' transition lists and maps stored style codes onto their entries.
 */
#include "editing/transitionlist.h"

#include "model/vfbobject.h"

namespace kino::editing {

std::vector<std::string> TransitionEntries(ETransitionSpelling spelling) {
    // Only the scale spelling uses "Wave"; only position closes up "Zig-Zag".
    const bool waves = spelling != ETransitionSpelling::kScale;
    const bool tightZigZag = spelling == ETransitionSpelling::kPosition;
    return {"None", "Linear", waves ? "Waves" : "Wave", "Wobble", tightZigZag ? "Zig-Zag" : "Zig - Zag"};
}

uint16_t TransitionEntryIndex(uint16_t style) {
    return style <= model::kTransitionZigZag ? style : model::kTransitionNone;
}

}  // namespace kino::editing
