#pragma once

#include "cli/swfdump_tag.h"

// Decoders of the bitmap tags. JPEG data shows its size in pixels where a frame
// header can be found; lossless pixel data is inflated and checked against the
// size its header announces.
namespace kino::cli::swfdump {

// DefineBits, DefineBitsJPEG2 and DefineBitsJPEG3 (with its alpha data).
void DecodeDefineBits(Dumper&, Reader& r, TagOut& t);
void DecodeJpegTables(Dumper&, Reader& r, TagOut& t);
// DefineBitsLossless and DefineBitsLossless2.
void DecodeLossless(Dumper&, Reader& r, TagOut& t);

}  // namespace kino::cli::swfdump
