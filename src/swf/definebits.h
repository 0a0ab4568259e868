#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/defineobject.h"
#include "swf/swftag.h"

namespace kino::swf {

class CJPEGTables;

// One bitmap character of any SWF kind: the three JPEG tags (DefineBits,
// DefineBitsJPEG2, DefineBitsJPEG3) and the two lossless tags (DefineBitsLossless,
// DefineBitsLossless2). Shapes fill with it; it is never placed on its own.
// Byte blocks are stored as read or as made by the image library; their lengths are
// the vectors' sizes, and an empty block means "none".
class CDefineBits : public CDefineObject {
public:
    CDefineBits() = default;  // a JPEG kind of version 0 (no writer) until set up
    CDefineBits(uint8_t version, int32_t lossless);
    CDefineBits(const CDefineBits&) = default;
    CDefineBits& operator=(const CDefineBits&) = default;

    // Replaces m_data with a copy of length bytes at data.
    void SetData(const uint8_t* data, size_t length);

    // The tag writer for this kind and version (lossless 1 -> DefineBitsLossless,
    // 2 -> DefineBitsLossless2; JPEG 1 -> DefineBits, 2 -> DefineBitsJPEG2,
    // 3 -> DefineBitsJPEG3), carrying m_id; sets m_written. nullptr for any other
    // kind or version. JPEG writers stream this object's bytes, so it must outlive
    // the writing of the file.
    std::unique_ptr<CSwfDefinitionTag> MakeWriter();
    void AddToWriter(CSwfMovieWriter& writer) override;

    // A DefineBits bitmap depends on the JPEGTables tag of the movie it came from.
    // Outside that movie it becomes a DefineBitsJPEG2 bitmap that carries the tables
    // itself: the payload without its start-of-image and end-of-image markers.
    // Other kinds and versions are left unchanged.
    void ConvertToVersion2(const CJPEGTables& tables);

    int32_t m_lossless = 0;  // 0: JPEG kind; otherwise lossless
    uint8_t m_version = 0;   // JPEG 1..3, lossless 1..2

    // JPEG kinds: the image data. Lossless kinds: the uncompressed pixels, height
    // rows of width x 1 (format 3), x 2 (format 4) or x 4 (format 5) bytes, rows of
    // formats 3 and 4 padded to a multiple of 4 bytes.
    std::vector<uint8_t> m_data;
    std::vector<uint8_t> m_tables;  // JPEG encoding tables without SOI/EOI markers
    std::vector<uint8_t> m_alpha;   // DefineBitsJPEG3 alpha channel, zlib-compressed

    // Lossless kinds only.
    int16_t m_width = 0;   // pixels
    int16_t m_height = 0;  // pixels
    uint8_t m_format = 0;  // 3 colour-mapped 8-bit, 4 15-bit RGB, 5 32-bit
    int32_t m_colorCount = 0;            // colour table entries (format 3), else 0
    std::vector<uint8_t> m_paletteRgb;   // 3 bytes per entry (DefineBitsLossless)
    std::vector<uint8_t> m_paletteRgba;  // 4 bytes per entry (DefineBitsLossless2)
};

// Bytes of one row of m_data in a lossless format, as described there (formats above 5
// count as 5).
size_t LosslessRowBytes(uint8_t format, size_t width);

}  // namespace kino::swf
