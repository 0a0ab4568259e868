#pragma once

#include "cli/swfdump_tag.h"

// Decoders of the shape tags: bounds, fill and line styles, and a count of the
// shape records by kind.
namespace kino::cli::swfdump {

// DefineShape, DefineShape2 and DefineShape3.
void DecodeShape(Dumper&, Reader& r, TagOut& t);
// DefineMorphShape: start and end bounds, morph styles, start and end edges.
void DecodeMorphShape(Dumper&, Reader& r, TagOut& t);

}  // namespace kino::cli::swfdump
