#pragma once

#include <QImage>

namespace kino::swf {
class CDefineBits;
class CJPEGTables;
}  // namespace kino::swf

namespace kino::player {

// The pixels of a bitmap character of any kind, as premultiplied ARGB: JPEG with the
// movie's tables (DefineBits) or its own (DefineBitsJPEG2), JPEG with a separate alpha
// channel (DefineBitsJPEG3), colour-mapped, 15-bit and 32-bit lossless pixels with or
// without alpha. A null image when the data cannot be decoded.
QImage DecodeBitmap(const swf::CDefineBits& bits, const swf::CJPEGTables* tables);

}  // namespace kino::player
