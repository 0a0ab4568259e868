#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "swf/characterid.h"
#include "swf/swfmoviewriter.h"
#include "swfbytes.h"

using namespace kino::swf;
using kino::swf::test::Bytes;

namespace {

// A definition writer that only records the provisional id it was given.
struct ProbeTag : CSwfDefinitionTag {
    void Write(CSwfStream& out) override { out.WriteTagHeader(2, 0, nullptr); }
};

struct ShowFrameProbe : CSwfTag {
    void Write(CSwfStream& out) override { out.WriteTagHeader(1, 0, nullptr); }
    bool IsShowFrame() const override { return true; }
};

Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SwfMovieWriter, EmptyMovieIsHeaderAndEndTag) {
    CSwfMovieWriter w;
    const Bytes bytes = w.WriteToBytes(0, 0, 12);
    const Bytes expected = {'F', 'W', 'S', 5, 24, 0, 0, 0,
                            // RECT: nbits 17, four zero fields of 17 bits = 73 bits -> 10 bytes
                            0x88, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0x00, 12, 0, 0,  // rate 12.0, frame count 0
                            0x00, 0x00};     // End
    EXPECT_EQ(bytes, expected);
}

TEST(SwfMovieWriter, HeaderCarriesCanvasRateAndFrameCount) {
    CSwfMovieWriter w;
    w.Add(std::make_unique<ShowFrameProbe>());
    w.Add(std::make_unique<ShowFrameProbe>());
    const Bytes bytes = w.WriteToBytes(550 * 20, 400 * 20, 12);
    ASSERT_EQ(bytes.size(), 28u);
    // 10001 | 17 zero bits | 11000 in 17 bits | 17 zero bits | 8000 in 17 bits | pad
    const Bytes header = {'F', 'W', 'S', 5, 28, 0, 0, 0, 0x88, 0x00, 0x00, 0x55,
                          0xF0, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C, 0x02, 0x00};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 22), header);
    EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.end()), (Bytes{0x40, 0, 0x40, 0, 0, 0}));
}

TEST(SwfMovieWriter, EachFileStartsProvisionalIdsAtOne) {
    for (int round = 0; round < 2; ++round) {
        CSwfMovieWriter w;
        auto a = std::make_unique<ProbeTag>();
        auto b = std::make_unique<ProbeTag>();
        EXPECT_EQ(a->GetCharacterId(), 1);
        EXPECT_EQ(b->GetCharacterId(), 2);
        w.Add(std::move(a));
        w.Add(std::move(b));
        w.WriteToBytes(100, 100, 12);
    }
}

TEST(SwfMovieWriter, WritesFileAndReportsIt) {
    const auto dir = std::filesystem::temp_directory_path() / "kinorama_writer_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "movie.swf";
    CSwfMovieWriter w;
    w.Add(std::make_unique<ShowFrameProbe>());
    ASSERT_TRUE(w.Write(path.string(), 2000, 1000, 12));
    const Bytes onDisk = ReadFile(path);
    CSwfMovieWriter again;
    again.Add(std::make_unique<ShowFrameProbe>());
    EXPECT_EQ(onDisk, again.WriteToBytes(2000, 1000, 12));
    // Nothing but the movie is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

TEST(SwfMovieWriter, UnwritablePathLeavesNothingAndSaysSo) {
    const auto dir = std::filesystem::temp_directory_path() / "kinorama_writer_missing";
    std::filesystem::remove_all(dir);
    CSwfMovieWriter w;
    EXPECT_FALSE(w.Write((dir / "movie.swf").string(), 100, 100, 12));
    EXPECT_FALSE(std::filesystem::exists(dir));
    // The id counter is reset even after a failed write.
    EXPECT_EQ(NextCharacterId(), 1);
    ResetCharacterIdCounter();
}

namespace {

// A tag of n payload bytes whose content depends on its index.
struct BlockTag : CSwfTag {
    explicit BlockTag(int index) : index_(index) {}
    void Write(CSwfStream& out) override {
        CSwfStream body;
        for (int i = 0; i < 40000; ++i) body.WriteByte(static_cast<uint32_t>(index_ * 7 + i));
        out.WriteTagHeader(2, body.TotalSize(), &body);
    }
    int index_;
};

}  // namespace

// A movie larger than one slice goes to the file as it is built; the file must still be
// exactly the bytes the in-memory form gives, header included.
TEST(SwfMovieWriter, AnOpenedFileReceivesALargeMovieInSlicesWithTheSameBytes) {
    const auto dir = std::filesystem::temp_directory_path() / "kinorama_writer_slices";
    std::filesystem::create_directories(dir);
    const auto path = dir / "movie.swf";
    CSwfMovieWriter toFile;
    ASSERT_TRUE(toFile.Open(path.string()));
    CSwfMovieWriter inMemory;
    for (int i = 0; i < 60; ++i) {  // about 2.4 MB
        toFile.Add(std::make_unique<BlockTag>(i));
        toFile.Add(std::make_unique<ShowFrameProbe>());
        inMemory.Add(std::make_unique<BlockTag>(i));
        inMemory.Add(std::make_unique<ShowFrameProbe>());
    }
    ASSERT_TRUE(toFile.Write(path.string(), 2000, 1000, 12));
    const Bytes expected = inMemory.WriteToBytes(2000, 1000, 12);
    ASSERT_GT(expected.size(), 2u << 20);
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

// A writer dropped before Write (an exception while building the tags) leaves no file.
TEST(SwfMovieWriter, AnAbandonedOpenWriterLeavesNoTemporaryFile) {
    const auto dir = std::filesystem::temp_directory_path() / "kinorama_writer_abandoned";
    std::filesystem::create_directories(dir);
    {
        CSwfMovieWriter w;
        ASSERT_TRUE(w.Open((dir / "movie.swf").string()));
        for (int i = 0; i < 40; ++i) w.Add(std::make_unique<BlockTag>(i));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()), 0);
    std::filesystem::remove_all(dir);
}
