#pragma once

#include <memory>
#include <string>

#include "model/vfbdata.h"

namespace kino::tutorial {

// The tutorial project that the demonstration opens: a scene for each kind of effect
// (movement, scale, rotation, fade, colour, special effects) and one for links, on the
// shipped sky background with the shipped blue control panel, each scene explaining
// itself in its texts. dataFolder is where the shipped graphics lie; null when they
// cannot be read.
std::unique_ptr<model::CVFBData> BuildTutorialProject(const std::string& dataFolder);

}  // namespace kino::tutorial
