#pragma once

#include "engine/flashmanager.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"

// The flash manager is a member of the project held by value, so it is stored inline:
// its payload only, without reference or class record.
//
//   int32 version (2)
//   the image, instance, tween, text and audio libraries, each an int32 version (1) and
//     the object-array form of its records (class records "CImageData", "CFOInstance",
//     "CTweenObject", "CTextObject", "CAudioObject")
//   int32 next character id, reserved A, reserved B
//   from version 2 on: int32 reserved C; the twelve reserved bytes with the 2nd and 3rd,
//     6th and 7th, 10th and 11th swapped; int32 reserved D, E; the first three reserved
//     strings; int32 reserved F, G
//
// Version 1 files leave everything after reserved B at its initial value. A version
// above 2 (of the manager or of a library) is refused as a malformed file.

namespace kino::model {

void WriteFlashManagerForm(CArchiveWriter& ar, const engine::CFlashManager& manager);
// Replaces the whole content of manager; on an error (CArchiveException) it is left as
// it was.
void ReadFlashManagerForm(CArchiveReader& ar, engine::CFlashManager& manager);

}  // namespace kino::model
