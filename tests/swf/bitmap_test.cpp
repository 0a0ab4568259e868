/*
 * Checks how CDefineBits and CJPEGTables are written as SWF tags, comparing the exact output of
 * ModelTagBytes or TagBytes and, for lossless bitmaps, inflating the zlib data with Inflate to
 * compare the raw colour table and pixels. JPEG tags are checked for their marker framing and
 * alpha offset, and CSwfStream chunks show which bytes are committed to the stream and which are
 * referenced from the model or from the writer's own buffer. Further tests cover which tag
 * AddToWriter picks for each kind and version, how inconsistent lossless models are padded or cut,
 * ConvertToVersion2, and that SetData and copies own their bytes.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>

#include "swf/definebits.h"
#include "swf/jpegtables.h"
#include "swf/swfbitmapwriters.h"
#include "swf/swfmoviewriter.h"
#include "swfbytes.h"

using kino::swf::CDefineBits;
using kino::swf::CJPEGTables;
using kino::swf::CSwfMovieWriter;
using kino::swf::CSwfStream;
using kino::swf::test::Bytes;
using kino::swf::test::ModelTagBytes;
using kino::swf::test::SplitTag;
using kino::swf::test::TagBytes;
using kino::swf::test::TagParts;

namespace {

// Joins the parts in order into one byte vector.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Gives n bytes counting up from first and wrapping past 255, so Sequence(3, 0xFE) gives FE FF 00.
Bytes Sequence(size_t n, uint8_t first) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(first + i);
    return b;
}

Bytes Inflate(const uint8_t* data, size_t length, size_t expected) {
    Bytes out(expected + 16);  // room to notice a stream longer than expected
    uLongf outLength = static_cast<uLongf>(out.size());
    // uncompress fails when the output needs more than the buffer, so a stream over 16 bytes too
    // long fails the Z_OK check, and a slightly long or short one shows up as a size mismatch.
    EXPECT_EQ(uncompress(out.data(), &outLength, data, static_cast<uLong>(length)), Z_OK);
    out.resize(outLength);
    return out;
}

// Builds a JPEG bitmap (lossless 0) of the given version with id 0x1234, which appears as 34 12 in
// every expected tag.
CDefineBits Jpeg(uint8_t version, Bytes data, Bytes tables = {}, Bytes alpha = {}) {
    CDefineBits b(version, 0);
    b.m_id = 0x1234;
    b.m_data = std::move(data);
    b.m_tables = std::move(tables);
    b.m_alpha = std::move(alpha);
    return b;
}

}  // namespace

TEST(Bitmap, JpegTagsByteExact) {
    struct Case {
        std::string name;
        CDefineBits bits;
        Bytes expected;
    };
    const Bytes file = {0xFF, 0xD8, 0xAA, 0xFF, 0xD9};  // a complete JPEG stream
    const Case cases[] = {
        {"DefineBits adds no markers", Jpeg(1, file),
         {0x87, 0x01, 0x34, 0x12, 0xFF, 0xD8, 0xAA, 0xFF, 0xD9}},
        {"JPEG2 of a whole file: marker pair first, then the file, then an end marker",
         Jpeg(2, file),
         {0x4D, 0x05, 0x34, 0x12, 0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 0xAA, 0xFF, 0xD9, 0xFF,
          0xD9}},
        {"JPEG2 with tables framed before the image", Jpeg(2, {0xAA}, {0x11, 0x22}),
         {0x4D, 0x05, 0x34, 0x12, 0xFF, 0xD8, 0x11, 0x22, 0xFF, 0xD9, 0xFF, 0xD8, 0xAA, 0xFF,
          0xD9}},
        {"JPEG3 without tables: offset data + 6, alpha after the JPEG part",
         Jpeg(3, {0xA1, 0xA2, 0xA3}, {}, {0x78, 0x9C}),
         {0xD1, 0x08, 0x34, 0x12, 0x09, 0, 0, 0, 0xFF, 0xD9, 0xFF, 0xD8, 0xA1, 0xA2, 0xA3, 0xFF,
          0xD9, 0x78, 0x9C}},
        {"JPEG3 with tables: offset tables + data + 8", Jpeg(3, {0xA1}, {0x11, 0x22}, {0x78}),
         {0xD2, 0x08, 0x34, 0x12, 0x0B, 0, 0, 0, 0xFF, 0xD8, 0x11, 0x22, 0xFF, 0xD9, 0xFF, 0xD8,
          0xA1, 0xFF, 0xD9, 0x78}},
    };
    for (const Case& c : cases) {
        // Writing sets m_written, so each case writes a copy and leaves the const case alone.
        CDefineBits bits = c.bits;
        EXPECT_EQ(ModelTagBytes(bits), c.expected) << c.name;
        // After one write, m_written is 1.
        EXPECT_EQ(bits.m_written, 1) << c.name;
    }
}

TEST(Bitmap, Jpeg3OffsetCountsTheWholeJpegPart) {
    struct Case { size_t tables, data, alpha; uint32_t offset; };
    // As the case names state, the offset is data + 6 without tables (100 gives 106, 0 gives 6)
    // and tables + data + 8 with them (50 + 100 + 8 = 158); alpha never adds to it.
    for (const Case& c : {Case{0, 100, 0, 106}, Case{0, 100, 30, 106}, Case{50, 100, 30, 158},
                          Case{0, 0, 5, 6}}) {
        CDefineBits bits = Jpeg(3, Sequence(c.data, 1), Sequence(c.tables, 0x40),
                                Sequence(c.alpha, 0x80));
        const TagParts tag = SplitTag(ModelTagBytes(bits));
        // 35 is the code expected for version 3; the first two body bytes are the id and the next
        // four the offset, low byte first.
        EXPECT_EQ(tag.code, 35);
        ASSERT_GE(tag.body.size(), 6u);
        const uint32_t offset = tag.body[2] | (tag.body[3] << 8) | (tag.body[4] << 16) |
                                (static_cast<uint32_t>(tag.body[5]) << 24);
        EXPECT_EQ(offset, c.offset) << c.tables << "/" << c.data;
        // The alpha data starts right after the counted bytes.
        EXPECT_EQ(tag.body.size(), 6 + offset + c.alpha);
        EXPECT_EQ(Bytes(tag.body.begin() + 6 + offset, tag.body.end()), Sequence(c.alpha, 0x80));
    }
}

TEST(Bitmap, JpegBytesTravelAsChunksOfTheModel) {
    CDefineBits bits = Jpeg(3, Sequence(300, 1), Sequence(70, 2), Sequence(90, 3));
    // The chunks written below point into bits' vectors, so bits must stay alive until the stream
    // is turned into bytes.
    auto writer = bits.MakeWriter();
    CSwfStream out;
    writer->Write(out);
    // Tables, image data and alpha each travel as one chunk, in that order, referenced by address
    // rather than copied into the stream.
    ASSERT_EQ(out.Chunks().size(), 3u);
    EXPECT_EQ(out.Chunks()[0].data, bits.m_tables.data());
    EXPECT_EQ(out.Chunks()[1].data, bits.m_data.data());
    EXPECT_EQ(out.Chunks()[2].data, bits.m_alpha.data());
    EXPECT_EQ(out.Chunks()[1].length, 300);
    // Only the header, id, offset and markers are committed.
    EXPECT_EQ(out.Length(), 6 + 2 + 4 + 8);

    // CJPEGTables takes its own copy of the 200 bytes from the temporary Sequence, so its chunk
    // points at its own m_data.
    CJPEGTables tables(Sequence(200, 5).data(), 200);
    auto tablesWriter = tables.MakeWriter();
    CSwfStream tablesOut;
    tablesWriter->Write(tablesOut);
    ASSERT_EQ(tablesOut.Chunks().size(), 1u);
    EXPECT_EQ(tablesOut.Chunks()[0].data, tables.m_data.data());
    // ToBytes joins the committed header bytes with the chunk's 200 table bytes.
    EXPECT_EQ(tablesOut.ToBytes(), Concat({{0x3F, 0x02, 200, 0, 0, 0}, Sequence(200, 5)}));
}

TEST(Bitmap, JpegTablesTag) {
    CJPEGTables tables;
    // The tables are written as given, markers included, with no framing added.
    tables.m_data = {0xFF, 0xD8, 0x01, 0x02, 0xFF, 0xD9};
    EXPECT_EQ(TagBytes(*tables.MakeWriter()),
              (Bytes{0x06, 0x02, 0xFF, 0xD8, 0x01, 0x02, 0xFF, 0xD9}));
}

TEST(Bitmap, LosslessFormats) {
    struct Case {
        std::string name;
        uint8_t version;  // 2: with alpha
        uint8_t format;
        int16_t width, height;
        int32_t colorCount;
        Bytes palette;  // RGB for version 1, RGBA for version 2
        Bytes data;
        int code;
        Bytes fields;  // body after the id, before the compressed data
        Bytes raw;     // what the compressed data must inflate to
    };
    // Full 256-entry tables: 768 bytes of RGB and 1024 of RGBA.
    const Bytes rgb256 = Sequence(768, 0);
    const Bytes rgba256 = Sequence(1024, 7);
    // Fields are format, then width and height low byte first, then for format 3 the colour count
    // minus one (2 gives 1, 256 gives 255); raw is the colour table followed by the pixels. Rows
    // are padded to a multiple of 4 bytes: format 3 at width 3 takes 4 bytes a row, 8 for two
    // rows, format 4 at 2 bytes a pixel takes 6 up to 8, 16 for two rows, and format 5 at width 3
    // needs no padding, 12 bytes.
    const Case cases[] = {
        {"format 3, 3x2: rows padded to 4 bytes", 1, 3, 3, 2, 2, {1, 2, 3, 4, 5, 6},
         {10, 11, 12, 0, 13, 14, 15, 0}, 20, {3, 3, 0, 2, 0, 1},
         {1, 2, 3, 4, 5, 6, 10, 11, 12, 0, 13, 14, 15, 0}},
        {"format 3, 256 colours: size byte 255", 1, 3, 4, 2, 256, rgb256, Sequence(8, 100), 20,
         {3, 4, 0, 2, 0, 255}, Concat({rgb256, Sequence(8, 100)})},
        {"format 3 with alpha: RGBA table", 2, 3, 4, 2, 256, rgba256, Sequence(8, 100), 36,
         {3, 4, 0, 2, 0, 255}, Concat({rgba256, Sequence(8, 100)})},
        {"format 3 with alpha, 2 colours, odd width", 2, 3, 5, 1, 2,
         {0xFF, 0, 0, 0x80, 0, 0xFF, 0, 0xFF}, {0, 1, 0, 1, 0, 0, 0, 0}, 36,
         {3, 5, 0, 1, 0, 1},
         {0xFF, 0, 0, 0x80, 0, 0xFF, 0, 0xFF, 0, 1, 0, 1, 0, 0, 0, 0}},
        {"format 4: 2 bytes a pixel, padded, no table byte", 1, 4, 3, 2, 0, {},
         Sequence(16, 1), 20, {4, 3, 0, 2, 0}, Sequence(16, 1)},
        {"format 5: 4 bytes a pixel, no table byte", 1, 5, 3, 1, 0, {}, Sequence(12, 1), 20,
         {5, 3, 0, 1, 0}, Sequence(12, 1)},
        {"format 5 with alpha", 2, 5, 1, 2, 0, {}, Sequence(8, 9), 36, {5, 1, 0, 2, 0},
         Sequence(8, 9)},
    };
    for (const Case& c : cases) {
        // Version 2 is written with code 36 and an RGBA table, version 1 with code 20 and an RGB
        // table.
        CDefineBits bits(c.version, 1);
        bits.m_id = 0x0102;
        bits.m_format = c.format;
        bits.m_width = c.width;
        bits.m_height = c.height;
        bits.m_colorCount = c.colorCount;
        (c.version == 2 ? bits.m_paletteRgba : bits.m_paletteRgb) = c.palette;
        bits.m_data = c.data;

        const TagParts tag = SplitTag(ModelTagBytes(bits));
        EXPECT_EQ(tag.code, c.code) << c.name;
        // 02 01 is the id 0x0102, low byte first; the compressed data follows the fields.
        const Bytes head = Concat({{0x02, 0x01}, c.fields});
        ASSERT_GT(tag.body.size(), head.size()) << c.name;
        EXPECT_EQ(Bytes(tag.body.begin(), tag.body.begin() + static_cast<long>(head.size())), head)
            << c.name;
        // The rest of the body is one zlib stream holding the palette and then the pixel rows.
        EXPECT_EQ(Inflate(tag.body.data() + head.size(), tag.body.size() - head.size(),
                          c.raw.size()),
                  c.raw)
            << c.name;
    }
}

// Imported bitmaps may disagree with their own size; the writer keeps the file sound.
TEST(Bitmap, LosslessToleratesInconsistentModels) {
    struct Case {
        std::string name;
        uint8_t format;
        int16_t width, height;
        int32_t colorCount;
        Bytes palette, data;
        Bytes fields, raw;
    };
    // A 2x2 format 5 image needs 16 pixel bytes, so the 5 given get 11 zeros; a 1x1 format 3 image
    // needs one row of 4, so both 0xEE bytes are dropped; 2 colours need 6 table bytes, so the 3
    // given get 3 zeros; a count of 0 writes count byte 0 and still one zero RGB entry; 300
    // colours are cut to 256 (768 table bytes) while width 0 leaves no pixels; negative sizes are
    // written as 0 with no pixel data.
    const Case cases[] = {
        {"short pixel data is padded with 0", 5, 2, 2, 0, {}, {1, 2, 3, 4, 5},
         {5, 2, 0, 2, 0}, Concat({{1, 2, 3, 4, 5}, Bytes(11, 0)})},
        {"surplus pixel data is left out", 3, 1, 1, 1, {9, 9, 9}, {7, 0, 0, 0, 0xEE, 0xEE},
         {3, 1, 0, 1, 0, 0}, {9, 9, 9, 7, 0, 0, 0}},
        {"short colour table is padded with 0", 3, 1, 1, 2, {1, 2, 3}, {0, 0, 0, 0},
         {3, 1, 0, 1, 0, 1}, {1, 2, 3, 0, 0, 0, 0, 0, 0, 0}},
        {"no colours still writes one entry", 3, 1, 1, 0, {}, {0, 0, 0, 0},
         {3, 1, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"more than 256 colours are cut to 256", 3, 0, 0, 300, Sequence(900, 0),
         {}, {3, 0, 0, 0, 0, 255}, Sequence(768, 0)},
        {"negative size counts as 0", 5, -3, -2, 0, {}, {1, 2, 3}, {5, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        // Every model here is version 1, so the table is RGB.
        CDefineBits bits(1, 1);
        bits.m_id = 0x0102;
        bits.m_format = c.format;
        bits.m_width = c.width;
        bits.m_height = c.height;
        bits.m_colorCount = c.colorCount;
        bits.m_paletteRgb = c.palette;
        bits.m_data = c.data;

        const TagParts tag = SplitTag(ModelTagBytes(bits));
        const Bytes head = Concat({{0x02, 0x01}, c.fields});
        ASSERT_GT(tag.body.size(), head.size()) << c.name;
        EXPECT_EQ(Bytes(tag.body.begin(), tag.body.begin() + static_cast<long>(head.size())), head)
            << c.name;
        EXPECT_EQ(Inflate(tag.body.data() + head.size(), tag.body.size() - head.size(),
                          c.raw.size()),
                  c.raw)
            << c.name;
    }
}

TEST(Bitmap, LosslessDataIsTheWritersOwnChunk) {
    CDefineBits bits(1, 1);
    // 64x64 at 4 bytes a pixel in format 5 is 16384 bytes, all the same value.
    bits.m_format = 5;
    bits.m_width = 64;
    bits.m_height = 64;
    bits.m_data = Bytes(64 * 64 * 4, 0x5A);  // compresses far below its size
    auto writer = bits.MakeWriter();
    CSwfStream out;
    writer->Write(out);
    // Unlike JPEG data, lossless output has one chunk: the compressed stream.
    ASSERT_EQ(out.Chunks().size(), 1u);
    const auto& chunk = out.Chunks()[0];
    // The chunk starts where the committed bytes end, after the header, id, format and size
    // fields.
    EXPECT_EQ(chunk.offset, out.Length());  // after header, id, format and size
    EXPECT_LT(chunk.length, 1000);
    const auto at = reinterpret_cast<uintptr_t>(chunk.data);
    const auto model = reinterpret_cast<uintptr_t>(bits.m_data.data());
    // The chunk's address lies outside the model's pixel vector, so the writer holds its own
    // compressed copy.
    const bool insideModel = at >= model && at < model + bits.m_data.size();
    EXPECT_FALSE(insideModel);
    bits.m_data.assign(bits.m_data.size(), 0);  // the writer no longer needs the model's pixels
    // Clearing the model after Write leaves the chunk alone, and it still inflates to the original
    // pixels.
    EXPECT_EQ(Inflate(chunk.data, static_cast<size_t>(chunk.length), 64 * 64 * 4),
              Bytes(64 * 64 * 4, 0x5A));
}

TEST(Bitmap, WriterChoiceByKindAndVersion) {
    struct Case { int32_t lossless; uint8_t version; int code; };
    // Lossless 0 maps versions 1, 2 and 3 to codes 6, 21 and 35, lossless 1 maps versions 1 and 2
    // to 20 and 36; the other pairs add no tag and leave m_written at 0.
    for (const Case& c : {Case{0, 1, 6}, Case{0, 2, 21}, Case{0, 3, 35}, Case{1, 1, 20},
                          Case{1, 2, 36}, Case{0, 0, -1}, Case{0, 4, -1}, Case{1, 0, -1},
                          Case{1, 3, -1}}) {
        CDefineBits bits(c.version, c.lossless);
        bits.m_id = 77;
        bits.m_format = 5;
        CSwfMovieWriter movie;
        bits.AddToWriter(movie);
        if (c.code < 0) {
            EXPECT_EQ(movie.TagCount(), 0) << c.lossless << "/" << int(c.version);
            EXPECT_EQ(bits.m_written, 0);
            continue;
        }
        ASSERT_EQ(movie.TagCount(), 1);
        EXPECT_EQ(bits.m_written, 1);
        const Bytes file = movie.WriteToBytes(100, 100, 12);
        // The tag is taken from the bytes between the first 22 and the last two of the written
        // movie, which here holds only this one tag.
        const TagParts tag = SplitTag(Bytes(file.begin() + 22, file.end() - 2));
        EXPECT_EQ(tag.code, c.code) << c.lossless << "/" << int(c.version);
        ASSERT_GE(tag.body.size(), 2u);
        // The body opens with the id, 77, low byte first.
        EXPECT_EQ(tag.body[0] | tag.body[1] << 8, 77);
    }
}

TEST(Bitmap, ConvertToVersion2TakesTablesWithoutMarkers) {
    CJPEGTables tables;
    tables.m_data = {0xFF, 0xD8, 0x11, 0x22, 0x33, 0xFF, 0xD9};
    CDefineBits bits = Jpeg(1, {0xFF, 0xD8, 0xAA, 0xFF, 0xD9});
    // A version 1 JPEG becomes version 2 and takes the shared tables without their leading and
    // trailing two-byte markers: 7 bytes leave 3.
    bits.ConvertToVersion2(tables);
    EXPECT_EQ(bits.m_version, 2);
    EXPECT_EQ(bits.m_tables, (Bytes{0x11, 0x22, 0x33}));
    // The image data stays as it was.
    EXPECT_EQ(bits.m_data, (Bytes{0xFF, 0xD8, 0xAA, 0xFF, 0xD9}));
    // Written as version 2, the stripped tables are framed with markers again, before the image.
    EXPECT_EQ(ModelTagBytes(bits),
              (Bytes{0x52, 0x05, 0x34, 0x12, 0xFF, 0xD8, 0x11, 0x22, 0x33, 0xFF, 0xD9, 0xFF, 0xD8,
                     0xFF, 0xD8, 0xAA, 0xFF, 0xD9, 0xFF, 0xD9}));

    for (size_t n : {0, 3, 4}) {  // too short to hold anything between the markers
        CJPEGTables tiny;
        tiny.m_data = Sequence(n, 1);
        // The bitmap's own tables (0x99) are replaced; with 0, 3 or 4 table bytes nothing is left
        // once the markers go, so m_tables ends empty.
        CDefineBits b = Jpeg(1, {0xAA}, {0x99});
        b.ConvertToVersion2(tiny);
        EXPECT_EQ(b.m_version, 2) << n;
        EXPECT_TRUE(b.m_tables.empty()) << n;
    }

    // Only DefineBits depends on shared tables: other kinds are left alone.
    CDefineBits jpeg2 = Jpeg(2, {0xAA}, {0x01});
    jpeg2.ConvertToVersion2(tables);
    // A version 2 JPEG keeps its own tables.
    EXPECT_EQ(jpeg2.m_tables, Bytes{0x01});
    CDefineBits lossless(1, 1);
    lossless.ConvertToVersion2(tables);
    // A lossless bitmap keeps its version and gets no tables.
    EXPECT_EQ(lossless.m_version, 1);
    EXPECT_TRUE(lossless.m_tables.empty());
}

TEST(Bitmap, SetDataAndCopiesOwnTheirBytes) {
    const uint8_t source[] = {1, 2, 3};
    CDefineBits bits(2, 0);
    bits.m_data = {9, 9, 9, 9, 9};
    // SetData replaces the five old bytes with a copy of the three given.
    bits.SetData(source, 3);
    EXPECT_EQ(bits.m_data, (Bytes{1, 2, 3}));
    EXPECT_NE(bits.m_data.data(), source);

    // The copy has its own vector, so later changes to bits leave it unchanged.
    CDefineBits copy = bits;
    bits.m_data[0] = 42;
    EXPECT_EQ(copy.m_data, (Bytes{1, 2, 3}));
    // A null pointer with a non-zero length leaves m_data empty.
    bits.SetData(nullptr, 8);
    EXPECT_TRUE(bits.m_data.empty());
}
