/*
 * Tests the image codec's public functions end to end: format detection from leading bytes, size
 * limits, JPEG encoding and re-encoding, scaled and full decoding of JPEG, PNG, GIF and BMP,
 * resampling, and refusal of truncated, damaged or oversized files. Input files come from
 * EncodeJpeg itself, from turbojpeg directly, or from the byte-by-byte builders in
 * picturefixtures.h, so each test knows the exact bytes it then cuts or patches. Small helpers
 * walk and patch JPEG marker segments. One death test measures the address-space peak around a
 * single decode, run in a child process, to check that a PNG chunk whose length runs past the file
 * gets no buffer sized from that length.
 */
#include "platform/imagecodec.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "picturefixtures.h"

namespace kino::platform {
namespace {

using testpictures::Bytes;

// Fields go in RgbImage order: width, height, then rows of 3-byte RGB pixels, which the caller
// sizes as width × height × 3.
RgbImage MakeImage(int32_t width, int32_t height, Bytes pixels) {
    return RgbImage{width, height, std::move(pixels)};
}

RgbImage GradientImage(int32_t width, int32_t height) {
    return MakeImage(width, height, testpictures::Gradient(width, height));
}

// One JPEG marker segment as SegmentsOf finds it; at points past the 0xFF byte and the marker
// byte, so the marker itself sits at at - 1.
struct Segment {
    uint8_t marker;
    size_t at;      // offset of the segment's length field
    size_t length;  // as the length field gives it
};

// The marker segments of a JPEG file up to its first scan.
std::vector<Segment> SegmentsOf(const Bytes& jpeg) {
    std::vector<Segment> segments;
    // Starts at 2 to skip the start-of-image marker FF D8, which has no length field.
    size_t at = 2;
    // Stops on a short tail or when the next byte is not 0xFF, so a damaged file yields only the
    // segments read so far instead of reading past the end.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        // The length is big-endian and counts its own two bytes but not the marker, e.g. bytes 00
        // 11 give 17.
        const size_t length = static_cast<size_t>(jpeg[at + 2] << 8 | jpeg[at + 3]);
        segments.push_back({jpeg[at + 1], at + 2, length});
        // After the start-of-scan header (0xDA) comes entropy-coded data with no segment layout;
        // the scan header itself is still reported.
        if (jpeg[at + 1] == 0xDA) break;
        // The next marker follows 2 marker bytes plus the length, e.g. a segment at 2 with length
        // 16 puts the next one at 20.
        at += 2 + length;
    }
    return segments;
}

// Patches the size in the frame header of a JPEG file.
Bytes WithJpegSize(Bytes jpeg, uint16_t width, uint16_t height) {
    // Only baseline frame headers (0xC0) are patched; a file with any other frame type comes back
    // unchanged.
    for (const Segment& s : SegmentsOf(jpeg)) {
        if (s.marker != 0xC0) continue;
        // In a baseline frame header the length (2 bytes) and sample precision (1 byte) come
        // first, so the height sits at offsets 3–4 and the width at 5–6 from the length field,
        // both big-endian.
        jpeg[s.at + 3] = static_cast<uint8_t>(height >> 8);
        jpeg[s.at + 4] = static_cast<uint8_t>(height);
        jpeg[s.at + 5] = static_cast<uint8_t>(width >> 8);
        jpeg[s.at + 6] = static_cast<uint8_t>(width);
    }
    return jpeg;
}

// The uint8_t values are promoted to int, so the subtraction can go negative without wrapping.
// Only the common prefix is compared, so callers check the sizes separately.
int MaxDifference(const Bytes& a, const Bytes& b) {
    int most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

TEST(ImageCodec, RecognisesFormatsByTheirFirstBytes) {
    struct Case {
        Bytes bytes;
        ImageFormat format;
    };
    // Each signature is also tried one byte short, showing that detection needs the whole
    // signature: four bytes for JPEG here, all eight for PNG, six for GIF with version 87a or 89a,
    // two for BMP.
    const Case cases[] = {
        {{0xFF, 0xD8, 0xFF, 0xE0}, ImageFormat::Jpeg},
        {{0xFF, 0xD8}, ImageFormat::Unknown},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, ImageFormat::Png},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, ImageFormat::Unknown},
        {{'G', 'I', 'F', '8', '7', 'a'}, ImageFormat::Gif},
        {{'G', 'I', 'F', '8', '9', 'a', 1}, ImageFormat::Gif},
        {{'G', 'I', 'F', '8', '8', 'a'}, ImageFormat::Unknown},
        {{'B', 'M'}, ImageFormat::Bmp},
        {{'B'}, ImageFormat::Unknown},
        {{'P', '6', ' '}, ImageFormat::Unknown},  // formats nobody picks are not taken
        {{}, ImageFormat::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(DetectImageFormat(c.bytes), c.format) << c.bytes.size();
}

TEST(ImageCodec, SizeLimitsHoldPerSideAndInTotal) {
    struct Case {
        int64_t width, height;
        bool allowed;
    };
    // Each side may reach 16384 and the product 8192 × 8192 = 67,108,864, the same as 16384 ×
    // 4096; 8192 × 8193 exceeds it by 8192 pixels and is refused, as are sides at or below zero.
    const Case cases[] = {
        {1, 1, true},      {16384, 4096, true},   {4096, 16384, true}, {16385, 1, false},
        {1, 16385, false}, {8192, 8192, true},    {8192, 8193, false}, {0, 5, false},
        {5, -1, false},    {60000, 60000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsImageSizeAllowed(c.width, c.height), c.allowed) << c.width << "x" << c.height;
}

TEST(ImageCodec, EncodesBaselineJpegAtEveryQuality) {
    const RgbImage image = GradientImage(64, 48);
    // 0 and 100 are the ends of the quality range; a later test shows that values outside it are
    // clamped to them.
    for (int32_t quality : {0, 10, 50, 80, 100}) {
        const Bytes jpeg = EncodeJpeg(image, quality);
        ASSERT_GE(jpeg.size(), 4u) << quality;
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        // Each output must begin with start-of-image FF D8 and end with end-of-image FF D9.
        EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
        EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
        bool baselineFrame = false;
        for (const Segment& s : SegmentsOf(jpeg)) {
            // Old players read only baseline frames with 8-bit quantisation tables, even at
            // the lowest qualities.
            if (s.marker == 0xC0) baselineFrame = true;
            // Any marker from 0xC1 to 0xCF other than 0xC4, which defines Huffman tables, would
            // mean a progressive, extended, lossless or arithmetic-coded frame.
            EXPECT_FALSE(s.marker >= 0xC1 && s.marker <= 0xCF && s.marker != 0xC4)
                << "frame or coding marker " << int{s.marker} << " at quality " << quality;
            if (s.marker == 0xDB) {
                // A quantisation segment holds tables of one precision/id byte plus 64 entries;
                // with 8-bit entries each table takes 65 bytes, so stepping by 65 lands on each
                // table's first byte, whose high nibble 0 means 8-bit precision.
                for (size_t at = s.at + 2; at < s.at + s.length; at += 65)
                    EXPECT_EQ(jpeg[at] >> 4, 0) << "16-bit table at quality " << quality;
            }
        }
        EXPECT_TRUE(baselineFrame) << quality;
    }
}

TEST(ImageCodec, JpegRoundTripKeepsSizeAndColours) {
    const RgbImage image = GradientImage(64, 48);
    // At quality 95 the smooth gradient must stay within 8 levels of the original on every
    // channel.
    const std::optional<RgbImage> decoded = DecodeImage(EncodeJpeg(image, 95));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 64);
    EXPECT_EQ(decoded->height, 48);
    ASSERT_EQ(decoded->pixels.size(), image.pixels.size());
    EXPECT_LE(MaxDifference(decoded->pixels, image.pixels), 8);
}

TEST(ImageCodec, QualityOutsideTheRangeTakesTheNearerEndAndChangesTheSize) {
    const RgbImage image = GradientImage(64, 48);
    // Out-of-range qualities must give byte-for-byte the same file as the nearer end, so 150 acts
    // as 100 and -5 as 0.
    EXPECT_EQ(EncodeJpeg(image, 150), EncodeJpeg(image, 100));
    EXPECT_EQ(EncodeJpeg(image, -5), EncodeJpeg(image, 0));
    // Higher quality must give a strictly larger file on this gradient.
    EXPECT_LT(EncodeJpeg(image, 0).size(), EncodeJpeg(image, 50).size());
    EXPECT_LT(EncodeJpeg(image, 50).size(), EncodeJpeg(image, 100).size());
}

TEST(ImageCodec, SameInputGivesTheSameBytes) {
    const RgbImage image = GradientImage(120, 90);
    const Bytes jpeg = EncodeJpeg(image, 80);
    EXPECT_EQ(EncodeJpeg(image, 80), jpeg);
    // ReencodeJpeg takes the target width, height and quality, here 50 × 31 at quality 60. An
    // empty result means refusal, so the check guards the comparisons below.
    const Bytes small = ReencodeJpeg(jpeg, 50, 31, 60);
    ASSERT_FALSE(small.empty());
    EXPECT_EQ(ReencodeJpeg(jpeg, 50, 31, 60), small);
    // A quality one step higher must change the output, so the equality above does not come from a
    // constant result.
    EXPECT_NE(ReencodeJpeg(jpeg, 50, 31, 61), small);
}

TEST(ImageCodec, EncodesOnSeveralThreadsAtOnceWithTheSameResult) {
    const Bytes jpeg = EncodeJpeg(GradientImage(200, 150), 90);
    // The single-threaded result is the reference that every thread must reproduce.
    const Bytes expected = ReencodeJpeg(jpeg, 70, 40, 75);
    ASSERT_FALSE(expected.empty());
    std::vector<Bytes> results(4);
    std::vector<std::thread> threads;
    // Each thread writes only its own result slot and only reads the shared jpeg, so the slots
    // need no lock; five runs per thread keep the threads overlapping.
    for (Bytes& result : results)
        threads.emplace_back([&jpeg, &result] {
            for (int i = 0; i < 5; ++i) result = ReencodeJpeg(jpeg, 70, 40, 75);
        });
    for (std::thread& t : threads) t.join();
    for (const Bytes& result : results) EXPECT_EQ(result, expected);
}

TEST(ImageCodec, ReencodesAtTheRequestedSize) {
    const Bytes jpeg = EncodeJpeg(GradientImage(300, 200), 90);
    struct Case {
        int32_t width, height;
    };
    // The sizes include a change on one axis only, 1 × 1, an enlargement past the 300 × 200
    // source, and odd sizes; each must come back exactly as asked.
    for (const Case& c :
         {Case{300, 200}, Case{37, 200}, Case{1, 1}, Case{640, 480}, Case{299, 11}}) {
        const Bytes out = ReencodeJpeg(jpeg, c.width, c.height, 80);
        const std::optional<ImageSize> size = ReadImageSize(out);
        ASSERT_TRUE(size) << c.width << "x" << c.height;
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
    // Sizes that are not positive or that break the per-side or total limit give an empty result,
    // not a clamped picture.
    for (const Case& c :
         {Case{0, 10}, Case{10, -1}, Case{-1, -1}, Case{16385, 10}, Case{8192, 8193}})
        EXPECT_TRUE(ReencodeJpeg(jpeg, c.width, c.height, 80).empty())
            << c.width << "x" << c.height;
    // Bytes that are no image at all are refused the same way.
    EXPECT_TRUE(ReencodeJpeg(Bytes{1, 2, 3}, 10, 10, 80).empty());
}

TEST(ImageCodec, DownscaledJpegDecodesAtTheSmallestDctScaleNotBelowTheTarget) {
    const Bytes jpeg = EncodeJpeg(GradientImage(800, 600), 85);
    struct Case {
        int32_t minWidth, minHeight;
        int32_t width, height;  // decoded size
    };
    // The expected size is the smallest n/8 scale of the 800 × 600 source whose width and height
    // both reach the target: 101 × 75 needs more than 1/8 (100 × 75), so 2/8 gives 200 × 150; 400
    // × 10 needs more than 3/8 (300 wide), so 4/8 gives 400 × 300. Targets at or below zero give
    // the full size.
    const Case cases[] = {
        {100, 75, 100, 75},                           // 1/8
        {101, 75, 200, 150},                          // 1/8 is one pixel short: 1/4
        {100, 76, 200, 150},    {400, 10, 400, 300},  // the wider need decides: 1/2
        {500, 300, 500, 375},                         // 5/8
        {799, 599, 800, 600},                         // 7/8 is short: full size
        {1600, 1200, 800, 600},                       // never enlarged by the decoder
        {0, 0, 800, 600},       {-1, 100, 800, 600},
    };
    for (const Case& c : cases) {
        const std::optional<RgbImage> image = DecodeImageAtLeast(jpeg, c.minWidth, c.minHeight);
        ASSERT_TRUE(image) << c.minWidth << "x" << c.minHeight;
        EXPECT_EQ(image->width, c.width) << c.minWidth << "x" << c.minHeight;
        EXPECT_EQ(image->height, c.height) << c.minWidth << "x" << c.minHeight;
        // The pixel count confirms 3 bytes per pixel with no row padding.
        EXPECT_EQ(image->pixels.size(), static_cast<size_t>(c.width) * c.height * 3);
    }
}

TEST(ImageCodec, InkJpegsComeOutAsRgb) {
    // Ink values as an Adobe CMYK JPEG stores them: 255 means no ink.
    struct Case {
        uint8_t c, m, y, k;
        uint8_t r, g, b;
    };
    // With 255 meaning no ink: no cyan, full magenta and yellow and no black give red; full cyan
    // alone gives 0, 255, 255; and black at 128 alone gives grey 128.
    const Case cases[] = {{255, 0, 0, 255, 255, 0, 0},
                          {0, 255, 255, 255, 0, 255, 255},
                          {255, 255, 255, 128, 128, 128, 128}};
    for (const Case& c : cases) {
        Bytes inks;
        // 16 × 16 pixels of one colour, 4 bytes each, so every output pixel is checked against the
        // same expectation.
        for (int i = 0; i < 16 * 16; ++i) inks.insert(inks.end(), {c.c, c.m, c.y, c.k});
        tjhandle tj = tjInitCompress();
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        ASSERT_EQ(
            tjCompress2(tj, inks.data(), 16, 0, 16, TJPF_CMYK, &buffer, &size, TJSAMP_444, 100, 0),
            0);
        const Bytes jpeg(buffer, buffer + size);
        // tjCompress2 allocated the buffer itself because it started null, so it is released with
        // tjFree once copied.
        tjFree(buffer);
        tjDestroy(tj);

        const std::optional<RgbImage> image = DecodeImage(jpeg);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->pixels.size(), 16u * 16 * 3);
        for (size_t i = 0; i < image->pixels.size(); i += 3) {
            EXPECT_NEAR(image->pixels[i], c.r, 3);
            EXPECT_NEAR(image->pixels[i + 1], c.g, 3);
            EXPECT_NEAR(image->pixels[i + 2], c.b, 3);
        }
    }
}

TEST(ImageCodec, DecodesBmpPngAndGifPixelForPixel) {
    // Three pixels wide, so that BMP rows carry padding.
    const Bytes rgb{255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 250, 251, 252};
    // Opaque, half transparent, fully transparent (over white), opaque.
    const Bytes rgba{255, 0, 0, 255, 255, 0, 0, 128, 0, 0, 0, 0, 0, 0, 255, 255};
    // Alpha is composited over white: half transparent red (alpha 128) gives 255, 127, 127, since
    // green and blue become 255 × 127 / 255; fully transparent black becomes white.
    const Bytes fromRgba{255, 0, 0, 255, 127, 127, 255, 255, 255, 0, 0, 255};
    // Four entries fill MakeGif's fixed four-colour global palette; the GIF case below makes index
    // 3 transparent.
    const std::array<uint32_t, 4> palette{0x000000, 0xFF8000, 0x0000FF, 0x123456};
    const Bytes indexes{0, 1, 2, 3, 2, 1};
    // Index 3 is the transparent colour, so the fourth pixel comes out white rather than 0x123456;
    // the other pixels are their palette entries split into bytes.
    const Bytes fromGif{0, 0, 0, 255, 128, 0, 0, 0, 255, 255, 255, 255, 0, 0, 255, 255, 128, 0};

    struct Case {
        const char* name;
        Bytes file;
        int32_t width, height;
        Bytes pixels;
    };
    const Case cases[] = {
        {"bmp", testpictures::MakeBmp(3, 2, rgb), 3, 2, rgb},
        // The rows the builder stores bottom-up, read as top-down: upside down.
        {"top-down bmp", testpictures::MakeBmp(3, 2, rgb, 0, -2), 3, 2,
         Bytes{10, 20, 30, 40, 50, 60, 250, 251, 252, 255, 0, 0, 0, 255, 0, 0, 0, 255}},
        {"png with alpha", testpictures::MakePng(2, 2, rgba), 2, 2, fromRgba},
        {"gif with a transparent colour", testpictures::MakeGif(3, 2, palette, indexes, 3), 3, 2,
         fromGif},
    };
    for (const Case& c : cases) {
        const std::optional<ImageSize> size = ReadImageSize(c.file);
        ASSERT_TRUE(size) << c.name;
        EXPECT_EQ(size->width, c.width) << c.name;
        EXPECT_EQ(size->height, c.height) << c.name;
        const std::optional<RgbImage> image = DecodeImage(c.file);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width, c.width) << c.name;
        EXPECT_EQ(image->height, c.height) << c.name;
        EXPECT_EQ(image->pixels, c.pixels) << c.name;
    }
}

TEST(ImageCodec, IndexedBmpsDecodeOnlyWhenEveryIndexNamesAColour) {
    // The table has only two colours, so 1-bit files can never index past it while 4-bit and 8-bit
    // files can.
    const std::vector<uint32_t> two{0x102030, 0xF0E0D0};
    // The two palette entries as the RGB bytes the decoder should produce.
    const Bytes twoColours{16, 32, 48, 240, 224, 208};
    struct Case {
        uint16_t bits;
        Bytes indexes;  // 3 x 2
        bool decodes;
    };
    const Case cases[] = {
        {1, {0, 1, 1, 1, 0, 0}, true},
        {4, {0, 1, 1, 1, 0, 0}, true},
        {8, {0, 1, 1, 1, 0, 0}, true},
        // An index past a short colour table would pick up whatever the reader's table
        // held before.
        {4, {0, 1, 2, 1, 0, 0}, false},
        {8, {0, 1, 1, 1, 0, 255}, false},
    };
    for (const Case& c : cases) {
        const std::optional<RgbImage> image =
            DecodeImage(testpictures::MakeIndexedBmp(3, 2, c.bits, two, c.indexes));
        // One index past the table makes the whole decode fail, not just that pixel.
        ASSERT_EQ(image.has_value(), c.decodes) << int{c.bits};
        if (!image) continue;
        Bytes expected;
        // The expected pixels come from looking each index up in twoColours, 3 bytes per colour.
        for (uint8_t index : c.indexes)
            expected.insert(expected.end(), twoColours.begin() + index * 3,
                            twoColours.begin() + index * 3 + 3);
        EXPECT_EQ(image->pixels, expected) << int{c.bits};
    }
    // No room for a colour table at all before the pixels.
    Bytes noTable = testpictures::MakeIndexedBmp(3, 2, 8, two, {0, 0, 0, 0, 0, 0});
    // Bytes 10 to 13 hold the pixel offset; 54 is the end of the two headers, so the pixels start
    // where the two-entry table would be while the header still declares two colours.
    noTable[10] = 54;
    EXPECT_FALSE(DecodeImage(noTable));
}

TEST(ImageCodec, PngIndexesPastTheColourTableGiveBlack) {
    // Colour type 3, 4 × 1 pixels, indexes 0, 1, 2 and 200 against a two-entry table: red and
    // green, then black for both indexes past the table.
    const Bytes png = testpictures::MakePngOfType(3, 4, 1, {0, 1, 2, 200}, {0xFF0000, 0x00FF00});
    // The second decode must match the first, so the black for missing entries does not depend on
    // an earlier decode.
    for (int run = 0; run < 2; ++run) {
        const std::optional<RgbImage> image = DecodeImage(png);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixels, (Bytes{255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0}));
    }
    // A full table is taken as it is.
    std::vector<uint32_t> full(256, 0x0000FF);
    full[200] = 0x123456;
    const std::optional<RgbImage> image =
        DecodeImage(testpictures::MakePngOfType(3, 2, 1, {0, 200}, full));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (Bytes{0, 0, 255, 0x12, 0x34, 0x56}));
}

TEST(ImageCodec, TruncatedFilesAreRefused) {
    const Bytes rgb = testpictures::Gradient(5, 4);
    Bytes rgba;
    // The gradient with opaque alpha added, because MakePng writes RGBA.
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    Bytes indexes(20);
    // Indexes cycle through all four palette entries over the 5 × 4 pixels.
    for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<uint8_t>(i % 4);

    struct Case {
        const char* name;
        Bytes file;
        // Bytes at the end a reader does not need: a PNG's closing checksum, a GIF's
        // trailer after the first frame.
        size_t spare;
    };
    const Case cases[] = {
        {"jpeg", EncodeJpeg(MakeImage(5, 4, rgb), 90), 0},
        {"bmp", testpictures::MakeBmp(5, 4, rgb), 0},
        {"png", testpictures::MakePng(5, 4, rgba), 4},
        {"gif", testpictures::MakeGif(5, 4, {0, 0x808080, 0xFF0000, 0xFFFFFF}, indexes), 1},
    };
    for (const Case& c : cases) {
        // The whole file must decode first, so each refusal below comes from the cut alone.
        ASSERT_TRUE(DecodeImage(c.file)) << c.name;
        // Every prefix from 0 bytes up to size - spare - 1 is tried, e.g. a PNG is cut to at most
        // size - 5 bytes, which loses more than its 4-byte closing checksum.
        for (size_t length = 0; length + c.spare < c.file.size(); ++length) {
            // A span over the front of the buffer avoids copying each prefix.
            const std::span<const uint8_t> cut(c.file.data(), length);
            EXPECT_FALSE(DecodeImage(cut)) << c.name << " cut to " << length << " bytes";
        }
    }
}

TEST(ImageCodec, DamagedFilesAreRefused) {
    const Bytes jpeg = EncodeJpeg(GradientImage(16, 16), 90);
    Bytes lossless = jpeg;  // a lossless frame, which this decoder does not read
    for (const Segment& s : SegmentsOf(lossless))
        if (s.marker == 0xC0) lossless[s.at - 1] = 0xC3;
    // The first 20 bytes keep the start of the file but end before any scan.
    Bytes noScan(jpeg.begin(), jpeg.begin() + 20);
    Bytes png = testpictures::MakePng(1, 1, {1, 2, 3, 4});
    Bytes badDepth = png;
    badDepth[24] = 7;  // bit depth
    Bytes badCrc = png;
    // Byte 29 is the first byte of the header chunk's checksum: 8 signature bytes, then 4 length,
    // 4 type and 13 data bytes.
    badCrc[29] ^= 0xFF;
    Bytes gif = testpictures::MakeGif(2, 1, {0, 0, 0, 0}, {0, 1});
    Bytes badCodeSize = gif;
    // For two pixels the codes (clear, 0, 1, end of information) take 12 bits, so 2 bytes; after
    // the code size come the block length, those 2 bytes, the block terminator and the trailer,
    // which puts the code size 6 bytes from the end.
    badCodeSize[gif.size() - 6] = 13;  // the image's LZW code size
    Bytes bmp = testpictures::MakeBmp(1, 1, {1, 2, 3});
    Bytes badDepthBmp = bmp;
    // Byte 28 is the bits-per-pixel field: 14 bytes of file header, then the info header's size,
    // width, height and planes.
    badDepthBmp[28] = 7;
    Bytes rle = bmp;
    // Bytes 30 to 33 hold the compression code, little-endian; a low byte of 1 asks for run-length
    // coding.
    rle[30] = 1;  // run-length compression
    Bytes negativeCompression = bmp;
    // 0xCC in the highest byte of the compression code makes it negative when read as a signed
    // 32-bit value.
    negativeCompression[33] = 0xCC;

    // The last case is a GIF header of 1 × 1 with no global palette that reaches the trailer 0x3B
    // without any image block.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"one byte", {0xFF}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"jpeg start only", {0xFF, 0xD8, 0xFF}},
        {"jpeg without scan", noScan},
        {"lossless jpeg", lossless},
        {"png bit depth 7", badDepth},
        {"gif code size 13", badCodeSize},
        {"bmp 7 bits a pixel", badDepthBmp},
        {"rle bmp", rle},
        {"bmp compression code below 0", negativeCompression},
        {"gif without image", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(DecodeImage(bytes)) << name;
    // The reader skips chunk checksums: a wrong one is no reason to refuse a picture.
    EXPECT_TRUE(DecodeImage(badCrc));
}

// Every chunk up to IEND must lie within the file; what follows IEND, and IEND's own
// checksum, the reader never needs.
TEST(ImageCodec, PngChunksClaimingMoreThanTheFileHoldsAreRefused) {
    const Bytes png = testpictures::MakePng(2, 1, {1, 2, 3, 255, 4, 5, 6, 255});
    // The header chunk takes 25 bytes (4 length, 4 type, 13 data, 4 checksum), so the data chunk's
    // length field starts at 33.
    const size_t idat = 8 + 25;           // after the signature and the header chunk
    // IEND carries no data, so its chunk is 12 bytes and its length field starts 12 from the end.
    const size_t iend = png.size() - 12;  // length, type, checksum
    // Returns a copy of the file with a big-endian chunk length written at the given offset.
    const auto withLength = [&](size_t at, uint32_t length) {
        Bytes out = png;
        for (size_t i = 0; i < 4; ++i)
            out[at + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
        return out;
    };
    Bytes trailing = png;
    trailing.resize(png.size() + 100, 0);
    ASSERT_TRUE(DecodeImage(png));
    // Dropping the last 4 bytes removes only IEND's checksum.
    EXPECT_TRUE(DecodeImage(std::span<const uint8_t>(png.data(), png.size() - 4)));
    // 100 zero bytes after IEND must not stop the decode.
    EXPECT_TRUE(DecodeImage(trailing));

    // The reader ignores the closing chunk's length; a chunk that claims more than the
    // file holds is refused all the same.
    const std::pair<const char*, Bytes> cases[] = {
        {"data chunk past the end", withLength(idat, 0x40000000)},
        {"closing chunk past the end", withLength(iend, 0x40000000)},
    };
    // Each claim of 2^30 bytes far exceeds the file, whether it sits in the data chunk or in IEND.
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(DecodeImage(bytes)) << name;
}

// The highest the address space of this process has reached, in KiB.
uint64_t AddressSpacePeakKib() {
    // A Linux file whose lines read "Key: value unit"; it is read here token by token.
    std::ifstream status("/proc/self/status");
    std::string key;
    uint64_t kib = 0;
    // Tokens are skipped until "VmPeak:", then its number is read; if the field is missing, 0
    // comes back.
    while (status >> key)
        if (key == "VmPeak:" && status >> kib) break;
    return kib;
}

// Exit code 0 when the picture is refused without the address space growing by more
// than 64 MB on the way there.
[[noreturn]] void DecodeRefusedWithinBoundsAndExit(const Bytes& file) {
    // The peak never falls, so after - before is how far this decode pushed it past anything the
    // process had reached before.
    const uint64_t before = AddressSpacePeakKib();
    const bool decoded = DecodeImage(file).has_value();
    const uint64_t after = AddressSpacePeakKib();
    // Exit codes: 1 if the picture decoded, 2 if the peak grew by more than 64 × 1024 KiB, 3 if no
    // peak could be read, else 0. _Exit ends the process at once, without destructors or exit
    // handlers.
    std::_Exit(decoded ? 1 : after - before > 64 * 1024 ? 2 : before == 0 ? 3 : 0);
}

// A PNG of 145 bytes and 6 x 4 pixels whose second data chunk claims 1.1 GB: sized from
// that claim, the buffer for the compressed data would reach 2 GB.
TEST(ImageCodecDeathTest, APngChunkLongerThanTheFileAllocatesNothingForIt) {
    // KINORAMA_TEST_DATA is a string literal joined to the file name at compile time.
    std::ifstream in(KINORAMA_TEST_DATA "/png-chunk-past-end.png", std::ios::binary);
    // Reads the whole file as bytes; the size check below confirms the expected fixture was found.
    const Bytes file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(file.size(), 145u);
    // The header is valid and within the limits, so any refusal comes from the chunk length, not
    // the size check.
    ASSERT_TRUE(ReadImageSize(file));
    // EXPECT_EXIT runs the decode in a child process, which must exit with code 0.
    EXPECT_EXIT(DecodeRefusedWithinBoundsAndExit(file), ::testing::ExitedWithCode(0), "");
}

TEST(ImageCodec, HugeDeclaredSizesAreRefusedFromTheHeader) {
    const Bytes jpeg = EncodeJpeg(GradientImage(16, 16), 90);
    const Bytes pixel{1, 2, 3};
    const Bytes pixelRgba{1, 2, 3, 255};
    struct Case {
        const char* name;
        Bytes file;
    };
    // 60000 × 60000 breaks both limits, 16385 × 8 only the per-side one, 8192 × 8193 only the
    // total, and the top-down BMP counts the size of its negative height. The pixels actually
    // stored are tiny, so only the declared size can cause the refusal.
    const Case huge[] = {
        {"jpeg", WithJpegSize(jpeg, 60000, 60000)},
        {"jpeg one side", WithJpegSize(jpeg, 16385, 8)},
        {"png", testpictures::MakePng(1, 1, pixelRgba, 60000, 60000)},
        {"png pixels", testpictures::MakePng(1, 1, pixelRgba, 8192, 8193)},
        {"bmp", testpictures::MakeBmp(1, 1, pixel, 60000, 60000)},
        {"bmp top-down", testpictures::MakeBmp(1, 1, pixel, 60000, -60000)},
        {"gif", testpictures::MakeGif(60000, 60000, {0, 0, 0, 0}, {0, 0})},
    };
    for (const Case& c : huge) {
        // All three entry points are checked, the scaled decoder with a 10 × 10 target.
        EXPECT_FALSE(ReadImageSize(c.file)) << c.name;
        EXPECT_FALSE(DecodeImage(c.file)) << c.name;
        EXPECT_FALSE(DecodeImageAtLeast(c.file, 10, 10)) << c.name;
    }
    // The same headers within the limits are read: the limit is what refused them.
    const std::optional<ImageSize> large = ReadImageSize(WithJpegSize(jpeg, 16384, 4096));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->width, 16384);
    EXPECT_EQ(large->height, 4096);
    EXPECT_TRUE(ReadImageSize(testpictures::MakePng(1, 1, pixelRgba, 8192, 8192)));
}

TEST(ImageCodec, ResamplingKeepsAnAxisWhoseSizeStays) {
    // Vertical stripes: stretching only the height must keep every row exact.
    const Bytes row{0, 0, 0, 255, 255, 255, 0, 0, 0, 200, 100, 50};
    // From 4 × 1 to 4 × 5 only the height changes, so each output row must equal the source row
    // byte for byte.
    const std::optional<RgbImage> taller = ResampleImage(MakeImage(4, 1, row), 4, 5);
    ASSERT_TRUE(taller);
    ASSERT_EQ(taller->pixels.size(), row.size() * 5);
    for (size_t y = 0; y < 5; ++y)
        EXPECT_EQ(Bytes(taller->pixels.begin() + static_cast<std::ptrdiff_t>(y * row.size()),
                        taller->pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row.size())),
                  row)
            << "row " << y;
    // Keeping both sides must return the pixels unchanged.
    const std::optional<RgbImage> same = ResampleImage(MakeImage(4, 1, row), 4, 1);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->pixels, row);
}

TEST(ImageCodec, ResamplingAPlainColourKeepsTheColour) {
    Bytes plain;
    for (int i = 0; i < 7 * 5; ++i) plain.insert(plain.end(), {10, 200, 30});
    // The targets shrink, grow, collapse to 1 × 1 and stretch one axis; every output pixel must
    // equal the input colour exactly, with no rounding drift.
    for (auto [w, h] : {std::pair{3, 2}, std::pair{20, 11}, std::pair{1, 1}, std::pair{7, 40}}) {
        const std::optional<RgbImage> out = ResampleImage(MakeImage(7, 5, plain), w, h);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->width, w);
        EXPECT_EQ(out->height, h);
        ASSERT_EQ(out->pixels.size(), static_cast<size_t>(w * h * 3));
        for (size_t i = 0; i < out->pixels.size(); i += 3) {
            EXPECT_EQ(out->pixels[i], 10);
            EXPECT_EQ(out->pixels[i + 1], 200);
            EXPECT_EQ(out->pixels[i + 2], 30);
        }
    }
}

TEST(ImageCodec, ResamplingAndEncodingRefuseBadSizes) {
    const RgbImage image = GradientImage(4, 4);
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-1, -1}, std::pair{16385, 1},
                        std::pair{8192, 8193}})
        EXPECT_FALSE(ResampleImage(image, w, h)) << w << "x" << h;
    // 47 bytes where 4 × 4 × 3 = 48 are needed: one byte short, which both resampling and encoding
    // must refuse.
    const RgbImage shortPixels = MakeImage(4, 4, Bytes(47));
    EXPECT_FALSE(ResampleImage(shortPixels, 2, 2));
    EXPECT_TRUE(EncodeJpeg(shortPixels, 80).empty());
    EXPECT_TRUE(EncodeJpeg(RgbImage{}, 80).empty());
}

}  // namespace
}  // namespace kino::platform
