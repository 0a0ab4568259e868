#pragma once

#include <string>

namespace kino::model {

class CVFBData;

// Finishes a project read from an old ".VFB" file (already upgraded while it was read):
// texts become records of the text library, shared by equal looks; pictures kept inside
// image objects are bound to the image library's entry of the same name, and image
// objects without a picture are dropped; the save path moves to the ".krm" twin.
// Returns non-zero when done (always 1).
int ConvertVfbProject(CVFBData& project);

// The ".krm" twin of an old ".VFB" project: the path up to the first ".VFB" (any case)
// followed by ".krm"; empty when the path names no such file.
std::string KrmTwinPath(const std::string& path);

}  // namespace kino::model
