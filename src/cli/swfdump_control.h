#pragma once

#include "cli/swfdump_tag.h"

// Decoders of the control tags: the display list (place, remove, free), frame
// actions and labels, the background, names, exports and imports, and the
// protection flags.
namespace kino::cli::swfdump {

// FreeCharacter: the character id only.
void DecodeId(Dumper&, Reader& r, TagOut& t);
void DecodePlaceObject(Dumper&, Reader& r, TagOut& t);
void DecodePlaceObject2(Dumper&, Reader& r, TagOut& t);
void DecodeRemoveObject(Dumper&, Reader& r, TagOut& t);
void DecodeRemoveObject2(Dumper&, Reader& r, TagOut& t);
// SetBackgroundColor.
void DecodeBackground(Dumper&, Reader& r, TagOut& t);
void DecodeDoAction(Dumper&, Reader& r, TagOut& t);
// FrameLabel.
void DecodeLabel(Dumper&, Reader& r, TagOut& t);
void DecodeNameCharacter(Dumper&, Reader& r, TagOut& t);
// ExportAssets and ImportAssets (with the URL it imports from).
void DecodeExport(Dumper&, Reader& r, TagOut& t);
// Protect and EnableDebugger: whether a password is present.
void DecodeProtect(Dumper&, Reader& r, TagOut& t);

}  // namespace kino::cli::swfdump
