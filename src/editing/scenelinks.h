#pragma once

#include <string>

#include "model/vfbdata.h"

namespace kino::editing {

// Scene links name their target by label, so they follow the scene's label.

// Every object in every scene whose link goes to the scene labelled label loses its
// link (type none, no target): the scene is gone. Returns how many links were cleared.
int ClearSceneLinks(model::CVFBData& project, const std::string& label);

// Every scene link to oldLabel goes to newLabel instead. Returns how many changed.
int RenameSceneLinks(model::CVFBData& project, const std::string& oldLabel, const std::string& newLabel);

// What a link page's scene list selects again after it is refilled for a rename: the
// scene it had selected, under its new label when that was the renamed one.
inline std::string ReselectedLinkScene(const std::string& selected, const std::string& oldLabel,
                                       const std::string& newLabel) {
    return selected == oldLabel ? newLabel : selected;
}

}  // namespace kino::editing
