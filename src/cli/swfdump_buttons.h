#pragma once

#include "cli/swfdump_tag.h"

// Decoders of the button tags: one continuation line per button record, and the
// actions of the button (DefineButton) or of each condition (DefineButton2).
namespace kino::cli::swfdump {

void DecodeButton(Dumper&, Reader& r, TagOut& t);
void DecodeButton2(Dumper&, Reader& r, TagOut& t);
void DecodeButtonCxform(Dumper&, Reader& r, TagOut& t);

}  // namespace kino::cli::swfdump
