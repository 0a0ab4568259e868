// Bitmaps of every kind a movie may hold, decoded to premultiplied pixels: JPEG with the
// movie's tables, with its own, with an alpha channel, and lossless pixels in the three
// formats, with and without alpha.

#include <gtest/gtest.h>
#include <zlib.h>

#include <utility>
#include <vector>

#include "platform/imagecodec.h"
#include "player/bitmapdecoder.h"
#include "swf/definebits.h"
#include "swf/jpegtables.h"
#include "swfimport/bitmapreader.h"

namespace kino::player {
namespace {

using swf::CDefineBits;

constexpr uint8_t kRed = 200, kGreen = 60, kBlue = 30;

// A 16 x 8 JPEG of one colour.
std::vector<uint8_t> SolidJpeg() {
    platform::RgbImage image{16, 8, {}};
    for (int i = 0; i < 16 * 8; ++i) image.pixels.insert(image.pixels.end(), {kRed, kGreen, kBlue});
    return platform::EncodeJpeg(image, 95);
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
    out.resize(size);
    return out;
}

void ExpectPixel(const QImage& image, int x, int y, int r, int g, int b, int a, int tolerance) {
    ASSERT_FALSE(image.isNull());
    const QRgb p = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];  // premultiplied
    EXPECT_NEAR(qRed(p), r, tolerance);
    EXPECT_NEAR(qGreen(p), g, tolerance);
    EXPECT_NEAR(qBlue(p), b, tolerance);
    EXPECT_EQ(qAlpha(p), a);
}

TEST(BitmapDecoder, JpegOfEveryKind) {
    const std::vector<uint8_t> jpeg = SolidJpeg();
    std::vector<uint8_t> tables, image;
    swfimport::SplitJpeg(jpeg, tables, image);
    ASSERT_FALSE(tables.empty());
    const auto framed = [](const std::vector<uint8_t>& inner) {
        std::vector<uint8_t> out{0xFF, 0xD8};
        out.insert(out.end(), inner.begin(), inner.end());
        out.insert(out.end(), {0xFF, 0xD9});
        return out;
    };
    // DefineBits: the image alone, the tables in the movie's JPEGTables.
    CDefineBits bits(1, 0);
    bits.m_data = framed(image);
    const swf::CJPEGTables movieTables(framed(tables).data(), framed(tables).size());
    ExpectPixel(DecodeBitmap(bits, &movieTables), 5, 5, kRed, kGreen, kBlue, 255, 6);
    EXPECT_TRUE(DecodeBitmap(bits, nullptr).isNull());  // without the tables: nothing

    // DefineBitsJPEG2: tables and image in the tag; an old encoder's end/start pair first.
    CDefineBits own(2, 0);
    own.m_tables = tables;
    own.m_data = image;
    ExpectPixel(DecodeBitmap(own, nullptr), 5, 5, kRed, kGreen, kBlue, 255, 6);
    CDefineBits old(2, 0);
    old.m_data = {0xFF, 0xD9, 0xFF, 0xD8};
    old.m_data.insert(old.m_data.end(), jpeg.begin(), jpeg.end());
    ExpectPixel(DecodeBitmap(old, nullptr), 5, 5, kRed, kGreen, kBlue, 255, 6);

    // DefineBitsJPEG3: the left half clear, the right half at alpha 128, premultiplied.
    CDefineBits alpha(3, 0);
    alpha.m_tables = tables;
    alpha.m_data = image;
    std::vector<uint8_t> plane(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) plane[static_cast<size_t>(y * 16 + x)] = x < 8 ? 0 : 128;
    alpha.m_alpha = Deflate(plane);
    const QImage withAlpha = DecodeBitmap(alpha, nullptr);
    ExpectPixel(withAlpha, 2, 2, 0, 0, 0, 0, 0);
    ExpectPixel(withAlpha, 12, 2, kRed / 2, kGreen / 2, kBlue / 2, 128, 4);
    // Alpha that does not inflate to a whole plane leaves the picture opaque.
    alpha.m_alpha = {1, 2, 3};
    ExpectPixel(DecodeBitmap(alpha, nullptr), 12, 2, kRed, kGreen, kBlue, 255, 6);
}

// DefineBitsLossless (version 1) or DefineBitsLossless2 (version 2, with alpha) of one
// format and size.
CDefineBits Lossless(uint8_t version, uint8_t format, int16_t width, int16_t height,
                     std::vector<uint8_t> data) {
    CDefineBits bits(version, 1);
    bits.m_format = format;
    bits.m_width = width;
    bits.m_height = height;
    bits.m_data = std::move(data);
    return bits;
}

TEST(BitmapDecoder, LosslessFormatsWithAndWithoutAlpha) {
    // Colour-mapped, 3 x 2 pixels: rows padded to 4 bytes; index 2 is past the table.
    CDefineBits mapped = Lossless(1, 3, 3, 2, {0, 1, 2, 0xEE, 1, 1, 0, 0xEE});
    mapped.m_paletteRgb = {255, 0, 0, 0, 0, 255};
    QImage image = DecodeBitmap(mapped, nullptr);
    ExpectPixel(image, 0, 0, 255, 0, 0, 255, 0);
    ExpectPixel(image, 1, 0, 0, 0, 255, 255, 0);
    ExpectPixel(image, 2, 0, 0, 0, 0, 0, 0);
    ExpectPixel(image, 2, 1, 255, 0, 0, 255, 0);

    // Colour-mapped with alpha: the table's colours are straight, the result premultiplied.
    CDefineBits mappedAlpha = Lossless(2, 3, 1, 1, {0, 0, 0, 0});
    mappedAlpha.m_paletteRgba = {200, 100, 50, 128};
    ExpectPixel(DecodeBitmap(mappedAlpha, nullptr), 0, 0, 100, 50, 25, 128, 1);

    // 15-bit: 0 11111 00000 10000, big-endian; 2 x 1 pixels padded to 4 bytes.
    CDefineBits rgb15 = Lossless(1, 4, 2, 1, {0x7C, 0x10, 0x03, 0xE0});
    image = DecodeBitmap(rgb15, nullptr);
    ExpectPixel(image, 0, 0, 255, 0, 132, 255, 0);
    ExpectPixel(image, 1, 0, 0, 255, 0, 255, 0);

    // 32-bit without alpha: the first byte is not alpha.
    CDefineBits rgb32 = Lossless(1, 5, 1, 1, {0, 10, 20, 30});
    ExpectPixel(DecodeBitmap(rgb32, nullptr), 0, 0, 10, 20, 30, 255, 0);
    // With alpha: premultiplied already; a colour above its alpha is held at it.
    CDefineBits argb = Lossless(2, 5, 1, 1, {100, 50, 200, 25});
    ExpectPixel(DecodeBitmap(argb, nullptr), 0, 0, 50, 100, 25, 100, 0);
    // Fewer pixels than the size needs: nothing.
    argb.m_width = 2;
    EXPECT_TRUE(DecodeBitmap(argb, nullptr).isNull());
}

}  // namespace
}  // namespace kino::player
