#pragma once

#include <string>

namespace kino::shipped {

// Each writes its files, "<Name>.swf", into folder (which exists); false when one of them
// could not be written.
bool WriteControlPanels(const std::string& folder);  // "Black Buttons", "Blue Buttons", ...
bool WritePreloaders(const std::string& folder);     // "Loading Bar", "Progress Dots"
bool WriteGraphics(const std::string& folder);       // scene graphics: "Star", "Sun", ...
bool WriteBackgrounds(const std::string& folder);    // 400 × 300 backgrounds: "Sky", ...

}  // namespace kino::shipped
