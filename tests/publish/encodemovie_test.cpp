/*
 * Checks EncodeMovie's text by decoding it back with testing::DecodeMovie. It covers the split
 * into chunks of 4095 bytes, the exact text for a few tiny inputs, a round trip of several
 * megabytes, and EncodeMovieFile, which reads a file and names the movie without its folder. Every
 * input comes from a seeded generator, so each case sees the same bytes on every run.
 */
#include "publish/encodemovie.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "moviedecoder.h"

namespace kino::publish {
namespace {

// Each byte is the low 8 bits of one mt19937 output, so the same seed always gives the same bytes.
std::vector<uint8_t> RandomBytes(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

// The expected chunk count is length / 4095 + 1. For 9000 = 2 * 4095 + 810 that gives two full
// chunks and one of 810. For 8190 the length is exactly two full chunks, so an empty third chunk
// still follows.
TEST(EncodeMovie, ChunksOf4095WithOneMoreThanTheWholeOnes) {
    struct Case {
        size_t length;
        std::vector<size_t> counts;
    };
    const Case cases[] = {
        {9000, {4095, 4095, 810}},
        {4095, {4095, 0}},  // an exact chunk is followed by an empty one
        {0, {0}},
        {1, {1}},
        {2, {2}},
        {8190, {4095, 4095, 0}},
        {8191, {4095, 4095, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Seeding with the length gives each case its own bytes while keeping them repeatable.
        const auto bytes = RandomBytes(c.length, static_cast<unsigned>(c.length));
        const std::string text = EncodeMovie(bytes, "Temp.vts");
        const auto decoded = testing::DecodeMovie(text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->name, "Temp.vts");
        EXPECT_EQ(decoded->chunkCounts, c.counts);
        EXPECT_EQ(decoded->bytes, bytes);
    }
}

TEST(EncodeMovie, ExactText) {
    // Three zero bytes are four blanks; a last group of one byte is padded with zeros.
    EXPECT_EQ(EncodeMovie(std::vector<uint8_t>{0, 0, 0}, "a.swf"),
              "begin 665 a.swf\n3#    \n'\nend\n");
    // 0xFF 0xFF 0xFF gives 63 + 32 four times; 'A' (0x41) alone gives 0x10, 0x10, 0, 0.
    EXPECT_EQ(EncodeMovie(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x41}, "m"),
              "begin 665 m\n4#____00  \n'\nend\n");
    // For 4095 zeros the tail is the last two blanks of the full line, then the empty chunk line
    // "0#", then the closing quote and "end": 12 characters in all.
    const std::string exact = EncodeMovie(std::vector<uint8_t>(4095, 0), "m");
    EXPECT_EQ(exact.substr(exact.size() - 12), "  \n0#\n'\nend\n");
}

TEST(EncodeMovie, LargeMovieComesBackByteForByte) {
    const auto bytes = RandomBytes(3 * 1024 * 1024 + 17, 7);
    const auto decoded = testing::DecodeMovie(EncodeMovie(bytes, "Temp.vts"));
    ASSERT_TRUE(decoded.has_value());
    // Here 3 * 1024 * 1024 + 17 = 3145745 = 768 * 4095 + 785, so 769 chunk lines are expected, the
    // last holding 785 bytes.
    EXPECT_EQ(decoded->chunkCounts.size(), bytes.size() / 4095 + 1);
    EXPECT_EQ(decoded->bytes, bytes);
}

TEST(EncodeMovie, FileIsNamedWithoutFolderAndMissingFileFails) {
    const std::string path = ::testing::TempDir() + "/encode-me.vts";
    const auto bytes = RandomBytes(5000, 3);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string text;
    // The text comes back through the out-parameter, and the bool reports whether the file could
    // be encoded.
    ASSERT_TRUE(EncodeMovieFile(path, text));
    const auto decoded = testing::DecodeMovie(text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->name, "encode-me.vts");
    EXPECT_EQ(decoded->bytes, bytes);
    std::remove(path.c_str());
    // The file was removed just above, so the same path must now fail.
    EXPECT_FALSE(EncodeMovieFile(path, text));
}

}  // namespace
}  // namespace kino::publish
