/*
 * Maps objects to scene tree kinds, and kinds to enabled main tabs.
 */
#include "editing/treekind.h"

namespace kino::editing {

int TreeKindOf(const model::CVFBObject& object) {
    if (object.m_type < model::kObjectImage || object.m_type > model::kObjectAudio) return -1;
    return object.m_type + 1;
}

CTabStates ShowTabsFor(int kind) {
    CTabStates tabs{true, true, false, false, false, false};
    // The tab index is the kind plus one: kTreeText, 2, enables tab 3, "Text".
    if (kind >= kTreeImage && kind <= kTreeAudio) tabs[static_cast<size_t>(kind + 1)] = true;
    return tabs;
}

}  // namespace kino::editing
