#pragma once

#include "cli/swfdump_tag.h"

// Decoders of the sound tags: formats as text, sample counts and SOUNDINFO; the
// sound data itself is only counted.
namespace kino::cli::swfdump {

void DecodeDefineSound(Dumper&, Reader& r, TagOut& t);
void DecodeStartSound(Dumper&, Reader& r, TagOut& t);
void DecodeButtonSound(Dumper&, Reader& r, TagOut& t);
// SoundStreamHead and SoundStreamHead2.
void DecodeStreamHead(Dumper&, Reader& r, TagOut& t);
// SoundStreamBlock.
void DecodeBlock(Dumper&, Reader& r, TagOut& t);

}  // namespace kino::cli::swfdump
