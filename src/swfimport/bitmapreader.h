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
// DefineBitsLossless, or DefineBitsLossless2 (withAlpha), inflated. Null, the id taken
// all the same, when the pixels cannot be had: an inflate error, fewer bytes than the
// colour table and the rows need, more than 64 megapixels, or an unknown format.
std::unique_ptr<swf::CDefineBits> ReadDefineBitsLossless(CSwfInput& in, bool withAlpha,
                                                         CIdMap& ids);

// Splits the JPEG bytes of DefineBitsJPEG2/3 at their markers. When they begin with a
// start-of-image marker, the bytes up to the first end-of-image marker are the encoding
// tables; the image is what follows (after its own start-of-image marker, when the
// tables part or the leading end/start marker pair is followed by one), up to the
// end-of-image marker that ends the bytes. Markers are found in byte pairs: 0xFF
// followed by anything else is data.
void SplitJpeg(std::span<const uint8_t> jpeg, std::vector<uint8_t>& tables,
               std::vector<uint8_t>& image);

}  // namespace kino::swfimport
