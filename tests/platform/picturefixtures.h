#pragma once

// Small picture files built byte by byte, so that the tests know every pixel and can cut
// or damage any field. Shared by the codec and image library tests and by the tool that
// writes the fuzzer's seeds.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kino::testpictures {

using Bytes = std::vector<uint8_t>;

inline void PutLe16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutLe32(Bytes& out, uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}
inline void PutBe32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// 24-bit uncompressed BMP of rgb (rows top to bottom, 3 bytes a pixel). The header may
// declare another size than the pixels hold: declaredHeight < 0 gives a top-down file.
inline Bytes MakeBmp(int32_t width, int32_t height, const Bytes& rgb, int32_t declaredWidth = 0,
                     int32_t declaredHeight = 0) {
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * static_cast<uint32_t>(height);
    Bytes out{'B', 'M'};
    PutLe32(out, 54 + imageSize);
    PutLe32(out, 0);
    PutLe32(out, 54);  // offset of the pixels
    PutLe32(out, 40);  // BITMAPINFOHEADER
    PutLe32(out, static_cast<uint32_t>(declaredWidth != 0 ? declaredWidth : width));
    PutLe32(out, static_cast<uint32_t>(declaredHeight != 0 ? declaredHeight : height));
    PutLe16(out, 1);   // planes
    PutLe16(out, 24);  // bits a pixel
    PutLe32(out, 0);   // no compression
    PutLe32(out, imageSize);
    PutLe32(out, 2835);
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    // Bottom-up rows of blue, green, red, padded to 4 bytes.
    for (int32_t y = height - 1; y >= 0; --y) {
        const size_t row = out.size();
        for (int32_t x = 0; x < width; ++x) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            out.insert(out.end(), {rgb[i + 2], rgb[i + 1], rgb[i]});
        }
        out.resize(row + stride, 0);
    }
    return out;
}

// Uncompressed BMP of palette indexes (rows top to bottom) at 1, 4 or 8 bits a pixel,
// with a colour table of the given 0xRRGGBB entries.
inline Bytes MakeIndexedBmp(int32_t width, int32_t height, uint16_t bitsPerPixel,
                            const std::vector<uint32_t>& palette, const Bytes& indexes) {
    const uint32_t stride = (static_cast<uint32_t>(width) * bitsPerPixel + 31) / 32 * 4;
    const uint32_t offset = 54 + 4 * static_cast<uint32_t>(palette.size());
    Bytes out{'B', 'M'};
    PutLe32(out, offset + stride * static_cast<uint32_t>(height));
    PutLe32(out, 0);
    PutLe32(out, offset);
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height));
    PutLe16(out, 1);
    PutLe16(out, bitsPerPixel);
    PutLe32(out, 0);
    PutLe32(out, stride * static_cast<uint32_t>(height));
    PutLe32(out, 2835);
    PutLe32(out, 2835);
    PutLe32(out, static_cast<uint32_t>(palette.size()));
    PutLe32(out, 0);
    for (uint32_t rgb : palette)
        out.insert(out.end(), {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                               static_cast<uint8_t>(rgb >> 16), 0});
    for (int32_t y = height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t bit = static_cast<uint32_t>(x) * bitsPerPixel;
            const uint8_t index = indexes[static_cast<size_t>(y * width + x)];
            row[bit / 8] =
                static_cast<uint8_t>(row[bit / 8] | index << (8 - bitsPerPixel - bit % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

inline uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PutPngChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBe32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of raw in stored (uncompressed) deflate blocks.
inline Bytes StoredZlib(const Bytes& raw) {
    Bytes zlib{0x78, 0x01};
    size_t done = 0;
    do {
        const size_t block = std::min<size_t>(raw.size() - done, 65535);
        zlib.push_back(done + block == raw.size() ? 1 : 0);
        PutLe16(zlib, static_cast<uint32_t>(block));
        PutLe16(zlib, static_cast<uint32_t>(~block & 0xFFFF));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(done),
                    raw.begin() + static_cast<std::ptrdiff_t>(done + block));
        done += block;
    } while (done < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(zlib, (b << 16) | a);
    return zlib;
}

// An 8-bit PNG of the given colour type (6: RGBA, 4 bytes a pixel; 3: palette indexes,
// 1 byte a pixel, after a colour table of 0xRRGGBB entries), rows top to bottom. The
// header may declare another size than the pixels hold.
inline Bytes MakePngOfType(uint8_t colourType, int32_t width, int32_t height, const Bytes& pixels,
                           const std::vector<uint32_t>& palette = {}, int32_t declaredWidth = 0,
                           int32_t declaredHeight = 0) {
    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBe32(header, static_cast<uint32_t>(declaredWidth != 0 ? declaredWidth : width));
    PutBe32(header, static_cast<uint32_t>(declaredHeight != 0 ? declaredHeight : height));
    header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits, no interlace
    PutPngChunk(out, "IHDR", header);
    if (!palette.empty()) {
        Bytes table;
        for (uint32_t rgb : palette)
            table.insert(table.end(), {static_cast<uint8_t>(rgb >> 16),
                                       static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
        PutPngChunk(out, "PLTE", table);
    }
    Bytes raw;  // each row: filter type 0, then the pixels
    const size_t rowBytes = static_cast<size_t>(width) * (colourType == 3 ? 1 : 4);
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row =
            pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rowBytes);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    PutPngChunk(out, "IDAT", StoredZlib(raw));
    PutPngChunk(out, "IEND", {});
    return out;
}

// 8-bit RGBA PNG of rgba (rows top to bottom).
inline Bytes MakePng(int32_t width, int32_t height, const Bytes& rgba, int32_t declaredWidth = 0,
                     int32_t declaredHeight = 0) {
    return MakePngOfType(6, width, height, rgba, {}, declaredWidth, declaredHeight);
}

// GIF89a of palette indexes (rows top to bottom) with a four-colour global palette and
// the given transparent index (-1: none). The LZW stream starts over after every two
// pixels, so that every code stays three bits wide.
inline Bytes MakeGif(uint16_t width, uint16_t height, const std::array<uint32_t, 4>& palette,
                     const Bytes& indexes, int transparent = -1) {
    Bytes out{'G', 'I', 'F', '8', '9', 'a'};
    PutLe16(out, width);
    PutLe16(out, height);
    out.insert(out.end(), {0xF1, 0, 0});  // global palette of 4 entries
    for (uint32_t rgb : palette)
        out.insert(out.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                               static_cast<uint8_t>(rgb)});
    if (transparent >= 0)
        out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(transparent), 0});
    out.push_back(0x2C);
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, width);
    PutLe16(out, height);
    out.push_back(0);  // no local palette, not interlaced
    out.push_back(2);  // minimum code size

    Bytes codes;
    uint32_t bits = 0;
    int count = 0;
    const auto put = [&](uint32_t code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            codes.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (i % 2 == 0) put(4);  // clear
        put(indexes[i]);
    }
    put(5);  // end of information
    if (count > 0) codes.push_back(static_cast<uint8_t>(bits));
    for (size_t done = 0; done < codes.size(); done += 255) {
        const size_t block = std::min<size_t>(codes.size() - done, 255);
        out.push_back(static_cast<uint8_t>(block));
        out.insert(out.end(), codes.begin() + static_cast<std::ptrdiff_t>(done),
                   codes.begin() + static_cast<std::ptrdiff_t>(done + block));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

// RGB pixels of a smooth diagonal gradient, which JPEG keeps close to the original.
inline Bytes Gradient(int32_t width, int32_t height) {
    Bytes rgb;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            rgb.insert(rgb.end(), {static_cast<uint8_t>(x * 255 / std::max(1, width - 1)),
                                   static_cast<uint8_t>(y * 255 / std::max(1, height - 1)),
                                   static_cast<uint8_t>(128)});
    return rgb;
}

}  // namespace kino::testpictures
