#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "swf/definebits.h"
#include "swfimport/idmap.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// DefineBits: the rest of the tag is the image data; the tables are the movie's.
std::unique_ptr<swf::CDefineBits> ReadDefineBits(CSwfInput& in, CIdMap& ids);
// DefineBitsJPEG2, or DefineBitsJPEG3 (withAlpha) whose alpha data is kept as read.
std::unique_ptr<swf::CDefineBits> ReadDefineBitsJpeg(CSwfInput& in, bool withAlpha, CIdMap& ids);
// A lossless bitmap read up to its zlib data, which holds the colour table and the pixels.
// The packed bytes point into the file and must stay readable until they are inflated.
struct PackedLossless {
    std::unique_ptr<swf::CDefineBits> bits;  // null when the bitmap cannot be kept
    std::span<const uint8_t> packed;
};
// DefineBitsLossless, or DefineBitsLossless2 (withAlpha), without its pixels yet. Null
// bits, the id taken all the same, for an unknown format or more than 64 megapixels.
PackedLossless ReadDefineBitsLossless(CSwfInput& in, bool withAlpha, CIdMap& ids);
// Inflates packed into the colour table and the pixel rows that bits' header asks for.
// False when they cannot be had: an inflate error, or fewer bytes than the table and the
// rows need (bytes beyond them are ignored).
bool InflateLossless(std::span<const uint8_t> packed, swf::CDefineBits& bits);

// Splits the JPEG bytes of DefineBitsJPEG2/3 at their markers. When they begin with a
// start-of-image marker, the bytes up to the first end-of-image marker are the encoding
// tables; the image is what follows (after its own start-of-image marker, when the
// tables part or the leading end/start marker pair is followed by one), up to the
// end-of-image marker that ends the bytes. Markers are found in byte pairs: 0xFF
// followed by anything else is data.
void SplitJpeg(std::span<const uint8_t> jpeg, std::vector<uint8_t>& tables,
               std::vector<uint8_t>& image);

}  // namespace kino::swfimport
