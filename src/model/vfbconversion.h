#pragma once

#include <string>

#include "engine/mp3encoder.h"

namespace kino::model {

class CVFBData;

// Finishes a project read from an old ".VFB" file (already upgraded while it was read).
// The sounds and pictures that the old file kept inside the project go into the
// libraries under new ids, or take the id of a library entry of the same file name: the
// background sound becomes m_bgAudio, the background picture m_bgImage, and each scene
// sound an audio object at the end of its scene. Texts become records of the text
// library, shared by equal looks; image objects without a picture are dropped; the save
// path moves to the ".krm" twin. File errors go to report. Returns non-zero when done
// (always 1).
int ConvertVfbProject(CVFBData& project, const engine::ReportFn& report = {});

// The ".krm" twin of an old ".VFB" project: the path up to the first ".VFB" (any case)
// followed by ".krm"; empty when the path names no such file.
std::string KrmTwinPath(const std::string& path);

}  // namespace kino::model
