/*
 * Turns a SWF bitmap character into a premultiplied ARGB QImage. DecodeBitmap sends lossless data
 * to DecodeLossless, which reads colour-mapped, 15-bit or 32-bit rows directly. JPEG versions 1 to
 * 3 go to DecodeJpeg, which uses Inner and JoinJpeg to rebuild one complete JPEG stream from
 * tables and image segments, decodes it through the platform image codec and, for version 3,
 * applies a zlib-packed alpha plane unpacked by Inflate. Premultiply gives both paths the same
 * rounding.
 */
#include "player/bitmapdecoder.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#define ZLIB_CONST
#include <zlib.h>

#include "platform/imagecodec.h"
#include "swf/definebits.h"
#include "swf/jpegtables.h"

namespace kino::player {

namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;

bool HasMarker(std::span<const uint8_t> bytes, size_t at, uint8_t marker) {
    // at + 2 <= size keeps the two-byte read in bounds, including for an empty span.
    return at + 2 <= bytes.size() && bytes[at] == kMarker && bytes[at + 1] == marker;
}

// The marker segments of a JPEG stream between its start and end markers: the end/start
// pairs that old encoders wrote before the stream are dropped too.
std::span<const uint8_t> Inner(std::span<const uint8_t> bytes) {
    size_t begin = 0;
    while (HasMarker(bytes, begin, kEndOfImage) || HasMarker(bytes, begin, kStartOfImage)) begin += 2;
    size_t end = bytes.size();
    // Only one trailing end marker is dropped; end >= begin + 2 keeps it from reaching into bytes
    // already skipped.
    if (end >= begin + 2 && HasMarker(bytes, end - 2, kEndOfImage)) end -= 2;
    return bytes.subspan(begin, end - begin);
}

void Append(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// One JPEG file from encoding tables and image segments.
std::vector<uint8_t> JoinJpeg(std::span<const uint8_t> tables, std::span<const uint8_t> image) {
    // Exactly one start marker opens the joined stream and one end marker closes it.
    std::vector<uint8_t> jpeg{kMarker, kStartOfImage};
    Append(jpeg, tables);
    Append(jpeg, image);
    jpeg.push_back(kMarker);
    jpeg.push_back(kEndOfImage);
    return jpeg;
}

// Inflates exactly want bytes of zlib data; false when the stream gives fewer or fails.
bool Inflate(std::span<const uint8_t> packed, size_t want, std::vector<uint8_t>& out) {
    out.assign(want, 0);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = packed.data();
    // zlib counts input in 32-bit uInt; longer input is cut to what fits.
    zs.avail_in = static_cast<uInt>(std::min<size_t>(packed.size(), UINT32_MAX));
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(want);
    // A single Z_FINISH call is enough, since out already has room for every byte wanted.
    const int rc = inflate(&zs, Z_FINISH);
    const size_t got = want - zs.avail_out;
    inflateEnd(&zs);
    // Z_BUF_ERROR and Z_OK both come back when the output filled up before the stream's end; what
    // decides success is that all wanted bytes arrived.
    return (rc == Z_STREAM_END || rc == Z_OK || rc == Z_BUF_ERROR) && got == want;
}

uint32_t Premultiply(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    // Rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100, and alpha 255
    // leaves each colour unchanged.
    const auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul(r) << 16 | mul(g) << 8 | mul(b);
}

QImage DecodeJpeg(const swf::CDefineBits& bits, const swf::CJPEGTables* tables) {
    std::vector<uint8_t> jpeg;
    if (bits.m_version == 1) {
        const std::span<const uint8_t> movieTables =
            tables != nullptr ? std::span<const uint8_t>(tables->m_data) : std::span<const uint8_t>();
        jpeg = JoinJpeg(Inner(movieTables), Inner(bits.m_data));
    } else {
        // Versions 2 and 3 carry their own tables, which are joined as stored.
        jpeg = JoinJpeg(bits.m_tables, Inner(bits.m_data));
    }
    const auto rgb = platform::DecodeImage(jpeg);
    if (!rgb || rgb->width <= 0 || rgb->height <= 0) return {};
    QImage image(rgb->width, rgb->height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    const size_t pixels = static_cast<size_t>(rgb->width) * static_cast<size_t>(rgb->height);
    std::vector<uint8_t> alpha;
    const bool withAlpha =
        bits.m_version == 3 && !bits.m_alpha.empty() && Inflate(bits.m_alpha, pixels, alpha);
    for (int y = 0; y < rgb->height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        // The decoded pixels are read as packed RGB, three bytes per pixel, row after row.
        const uint8_t* in = rgb->pixels.data() + static_cast<size_t>(y) * rgb->width * 3;
        for (int x = 0; x < rgb->width; ++x, in += 3) {
            const uint32_t a =
                withAlpha ? alpha[static_cast<size_t>(y) * rgb->width + static_cast<size_t>(x)] : 255;
            row[x] = Premultiply(a, in[0], in[1], in[2]);
        }
    }
    return image;
}

QImage DecodeLossless(const swf::CDefineBits& bits) {
    // Width and height are read as 16-bit unsigned values.
    const int width = static_cast<uint16_t>(bits.m_width);
    const int height = static_cast<uint16_t>(bits.m_height);
    if (width == 0 || height == 0) return {};
    const size_t rowBytes = swf::LosslessRowBytes(bits.m_format, static_cast<size_t>(width));
    // Rejects data too short to hold every row, so the row reads below stay in bounds.
    if (bits.m_data.size() < rowBytes * static_cast<size_t>(height)) return {};
    const bool withAlpha = bits.m_version == 2;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    // Colour table entries as premultiplied pixels; indexes past the table are clear.
    std::vector<uint32_t> palette;
    if (bits.m_format == 3) {
        // Format 3 is colour-mapped; version 2 takes its table as RGBA, the other versions as RGB.
        const std::vector<uint8_t>& table = withAlpha ? bits.m_paletteRgba : bits.m_paletteRgb;
        const size_t stride = withAlpha ? 4 : 3;
        // A trailing partial entry is dropped.
        for (size_t at = 0; at + stride <= table.size(); at += stride) {
            const uint32_t a = withAlpha ? table[at + 3] : 255;
            palette.push_back(Premultiply(a, table[at], table[at + 1], table[at + 2]));
        }
    }
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        const uint8_t* in = bits.m_data.data() + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            switch (bits.m_format) {
                case 3: {
                    const uint8_t index = in[x];
                    row[x] = index < palette.size() ? palette[index] : 0;
                    break;
                }
                case 4: {
                    // A big-endian 16-bit pixel, with 5 bits each of red, green and blue from bit
                    // 10 down; the top bit is not read.
                    const uint32_t v = uint32_t{in[2 * x]} << 8 | in[2 * x + 1];
                    // Widens 5 bits to 8 by repeating the high bits: 31 gives 255, and 16 gives
                    // 132.
                    const auto expand = [](uint32_t c) { return (c << 3) | (c >> 2); };
                    row[x] = 0xFF000000u | expand((v >> 10) & 31) << 16 | expand((v >> 5) & 31) << 8 |
                             expand(v & 31);
                    break;
                }
                default: {
                    const uint8_t* p = in + 4 * static_cast<size_t>(x);
                    if (!withAlpha) {
                        // Without alpha, the first byte of each four is ignored and the pixel is
                        // opaque.
                        row[x] = 0xFF000000u | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
                    } else {
                        // Stored premultiplied; a colour above its alpha is held at it.
                        const uint32_t a = p[0];
                        row[x] = a << 24 | std::min<uint32_t>(p[1], a) << 16 |
                                 std::min<uint32_t>(p[2], a) << 8 | std::min<uint32_t>(p[3], a);
                    }
                    break;
                }
            }
        }
    }
    return image;
}

}  // namespace

QImage DecodeBitmap(const swf::CDefineBits& bits, const swf::CJPEGTables* tables) {
    if (bits.m_lossless != 0) return DecodeLossless(bits);
    // Versions outside 1 to 3 give a null image.
    if (bits.m_version >= 1 && bits.m_version <= 3) return DecodeJpeg(bits, tables);
    return {};
}

}  // namespace kino::player
