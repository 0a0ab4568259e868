#include "swfimport/bitmapreader.h"

#include <algorithm>
#include <cstdint>

#define ZLIB_CONST
#include <zlib.h>

namespace kino::swfimport {

namespace {

constexpr uint8_t kFormatColorMapped = 3;
constexpr uint8_t kFormatRgb15 = 4;
constexpr uint8_t kFormatRgb32 = 5;

// Pixels a lossless bitmap may have: enough for any picture a movie shows, and an upper
// bound on what a few bytes of zlib data can make the reader allocate.
constexpr uint64_t kMaxPixels = uint64_t{64} << 20;

// The first output slice of the inflater; later ones double what there is.
constexpr size_t kInflateStep = size_t{64} << 10;

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;

bool IsMarker(std::span<const uint8_t> bytes, size_t at, uint8_t marker) {
    return at + 2 <= bytes.size() && bytes[at] == kMarker && bytes[at + 1] == marker;
}

// The most a deflate stream can grow: 1032 bytes out for each byte in, and a little for
// the zlib header and a short stream.
constexpr size_t kMaxInflateRatio = 1032;
constexpr size_t kInflateSlack = 1024;

// Inflates from zs until out holds want bytes; room is the most the rest of the stream
// could give. The output grows with what the stream really gives:
// a damaged size makes the reader ask for address space, not for memory it fills.
bool InflateInto(z_stream& zs, size_t want, size_t room, std::vector<uint8_t>& out) {
    out.clear();
    if (want == 0) return true;
    out.reserve(std::min(want, room));
    for (;;) {
        const size_t have = out.size();
        const size_t grow = std::min(want - have, std::max(kInflateStep, have));
        out.resize(have + grow);
        zs.next_out = out.data() + have;
        zs.avail_out = static_cast<uInt>(grow);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(have + grow - zs.avail_out);
        // A damaged stream, a wrong checksum among them, is an error even when it gave
        // all the bytes.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return false;
        if (out.size() == want || rc != Z_OK) break;
    }
    return out.size() == want;
}

}  // namespace

void SplitJpeg(std::span<const uint8_t> jpeg, std::vector<uint8_t>& tables,
               std::vector<uint8_t>& image) {
    tables.clear();
    image.clear();
    size_t pos = 0;
    if (IsMarker(jpeg, 0, kStartOfImage)) {
        size_t at = 2;
        while (at < jpeg.size() && !IsMarker(jpeg, at, kEndOfImage))
            at += jpeg[at] == kMarker ? 2 : 1;
        at = std::min(at, jpeg.size());
        tables.assign(jpeg.begin() + 2, jpeg.begin() + static_cast<std::ptrdiff_t>(at));
        pos = std::min(at + 2, jpeg.size());
    } else if (IsMarker(jpeg, 0, kEndOfImage)) {
        pos = 2;  // the end/start marker pair that precedes an image without tables
    }
    if (IsMarker(jpeg, pos, kStartOfImage)) pos += 2;
    size_t end = jpeg.size();
    if (end >= pos + 2 && IsMarker(jpeg, end - 2, kEndOfImage)) end -= 2;
    if (end > pos)
        image.assign(jpeg.begin() + static_cast<std::ptrdiff_t>(pos),
                     jpeg.begin() + static_cast<std::ptrdiff_t>(end));
}

std::unique_ptr<swf::CDefineBits> ReadDefineBits(CSwfInput& in, CIdMap& ids) {
    auto bits = std::make_unique<swf::CDefineBits>(1, 0);
    bits->m_id = static_cast<int16_t>(ids.Define(in.ReadU16()));
    const std::span<const uint8_t> data = in.ReadRest();
    bits->m_data.assign(data.begin(), data.end());
    return bits;
}

std::unique_ptr<swf::CDefineBits> ReadDefineBitsJpeg(CSwfInput& in, bool withAlpha, CIdMap& ids) {
    auto bits = std::make_unique<swf::CDefineBits>(withAlpha ? 3 : 2, 0);
    bits->m_id = static_cast<int16_t>(ids.Define(in.ReadU16()));
    std::span<const uint8_t> jpeg;
    if (withAlpha) {
        const uint32_t jpegLength = in.ReadU32();
        jpeg = in.ReadBlock(jpegLength);
        const std::span<const uint8_t> alpha = in.ReadRest();
        bits->m_alpha.assign(alpha.begin(), alpha.end());
    } else {
        jpeg = in.ReadRest();
    }
    SplitJpeg(jpeg, bits->m_tables, bits->m_data);
    return bits;
}

PackedLossless ReadDefineBitsLossless(CSwfInput& in, bool withAlpha, CIdMap& ids) {
    const uint16_t id = ids.Define(in.ReadU16());
    const uint8_t format = in.ReadU8();
    const uint16_t width = in.ReadU16();
    const uint16_t height = in.ReadU16();
    const size_t entries = format == kFormatColorMapped ? size_t{in.ReadU8()} + 1 : 0;
    PackedLossless result{nullptr, in.ReadRest()};
    if (format != kFormatColorMapped && format != kFormatRgb15 && format != kFormatRgb32)
        return result;
    if (uint64_t{width} * height > kMaxPixels) return result;

    result.bits = std::make_unique<swf::CDefineBits>(withAlpha ? 2 : 1, 1);
    swf::CDefineBits& bits = *result.bits;
    bits.m_id = static_cast<int16_t>(id);
    bits.m_format = format;
    bits.m_width = static_cast<int16_t>(width);
    bits.m_height = static_cast<int16_t>(height);
    bits.m_colorCount = static_cast<int32_t>(entries);
    return result;
}

bool InflateLossless(std::span<const uint8_t> packed, swf::CDefineBits& bits) {
    const bool withAlpha = bits.m_version == 2;
    const size_t width = static_cast<uint16_t>(bits.m_width);
    const size_t height = static_cast<uint16_t>(bits.m_height);
    const size_t tableBytes = static_cast<size_t>(bits.m_colorCount) * (withAlpha ? 4 : 3);
    const size_t pixelBytes = swf::LosslessRowBytes(bits.m_format, width) * height;
    std::vector<uint8_t>& table = withAlpha ? bits.m_paletteRgba : bits.m_paletteRgb;
    const size_t room = packed.size() > (SIZE_MAX - kInflateSlack) / kMaxInflateRatio
                            ? SIZE_MAX
                            : packed.size() * kMaxInflateRatio + kInflateSlack;

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = packed.data();
    zs.avail_in = static_cast<uInt>(packed.size());
    // The table and the rows go straight to where the model keeps them.
    const bool inflated =
        InflateInto(zs, tableBytes, room, table) && InflateInto(zs, pixelBytes, room, bits.m_data);
    inflateEnd(&zs);
    if (!inflated) {
        table.clear();
        bits.m_data.clear();
    }
    return inflated;
}

}  // namespace kino::swfimport
