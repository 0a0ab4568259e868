#pragma once

#include "cli/swfdump_tag.h"

// Decoders of the font and text tags. Glyph outlines and code tables are only
// counted; text records are counted with the fonts they use.
namespace kino::cli::swfdump {

void DecodeDefineFont(Dumper&, Reader& r, TagOut& t);
void DecodeFontInfo(Dumper&, Reader& r, TagOut& t);
void DecodeDefineFont2(Dumper&, Reader& r, TagOut& t);
// DefineText and DefineText2.
void DecodeText(Dumper&, Reader& r, TagOut& t);
void DecodeEditText(Dumper&, Reader& r, TagOut& t);

}  // namespace kino::cli::swfdump
