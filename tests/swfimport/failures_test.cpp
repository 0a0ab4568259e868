// A file the reader cannot make sense of fails as a whole and leaves an empty movie;
// only a lossless bitmap whose pixels cannot be had is dropped alone.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "emptymovie.h"
#include "malformedfiles.h"
#include "samplemovies.h"
#include "swffiles.h"

namespace kino::swfimport::test {
namespace {

// A movie that already holds definitions, frames, JPEG tables and header values.
void Fill(engine::CMovie& movie) {
    for (const SampleMovie& sample : SampleMovies()) {
        if (sample.name == "bitmaps") {
            ASSERT_TRUE(Read(sample.make()->WriteSwfToBytes(), movie));
        }
    }
    ASSERT_NE(movie.m_jpegTables, nullptr);
    ASSERT_FALSE(movie.m_frames.empty());
}

TEST(SwfReaderFailure, MalformedFileFailsAndEmptiesTheMovie) {
    for (const MalformedFile& m : MalformedFiles()) {
        SCOPED_TRACE(m.what);
        engine::CMovie movie;
        Fill(movie);
        CSwfReader reader(movie, m.firstId);
        EXPECT_FALSE(reader.ReadBytes(m.file.data(), m.file.size()));
        ExpectEmpty(movie);
    }
    // The counter goes on from the ids handed out before the failure.
    engine::CMovie movie;
    CSwfReader reader(movie, 0xFFFE);
    const Bytes file = EmptyShapes(2);
    EXPECT_FALSE(reader.ReadBytes(file.data(), file.size()));
    EXPECT_EQ(reader.NextId(), 0xFFFF);
}

TEST(SwfReaderFailure, LimitsLeaveTheFilesJustInsideThemReadable) {
    engine::CMovie nested, oneId;
    EXPECT_TRUE(Read(NestedSprites(16), nested));
    EXPECT_EQ(nested.m_sprites.size(), 16u);
    CSwfReader reader(oneId, 0xFFFE);
    const Bytes file = EmptyShapes(1);
    EXPECT_TRUE(reader.ReadBytes(file.data(), file.size()));
}

TEST(SwfReaderFailure, EveryTruncationFails) {
    for (const SampleMovie& sample : SampleMovies()) {
        SCOPED_TRACE(sample.name);
        const Bytes whole = sample.make()->WriteSwfToBytes();
        for (size_t size = 0; size < whole.size(); ++size) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            engine::CMovie movie;
            EXPECT_FALSE(Read(cut, movie)) << size;
            // The same bytes with a header that claims no more than they hold.
            if (size < 8) continue;
            engine::CMovie patched;
            EXPECT_FALSE(Read(WithLength(cut, static_cast<uint32_t>(size)), patched)) << size;
            ExpectEmpty(patched);
        }
    }
}

Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    EXPECT_EQ(compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    packed.resize(size);
    return packed;
}

// DefineBitsLossless of a 32-bit bitmap.
Bytes Lossless32(uint16_t fileId, uint16_t width, uint16_t height, const Bytes& packed,
                 uint8_t format = 5) {
    return Tag(20, Concat({Word(fileId), {format}, Word(width), Word(height), packed}));
}

TEST(SwfReaderFailure, LosslessBitmapWithoutItsPixelsIsDroppedAlone) {
    const Bytes pixels(16, 0x7F);  // 2 x 2 pixels of 4 bytes
    const Bytes packed = Deflate(pixels);
    struct Dropped {
        const char* what;
        Bytes tag;
    };
    const Dropped broken[] = {
        {"inflate error", Lossless32(5, 2, 2, {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"stream cut off", Lossless32(5, 2, 2, Bytes(packed.begin(), packed.begin() + 3))},
        {"wrong checksum", Lossless32(5, 2, 2,
                                      Concat({Bytes(packed.begin(), packed.end() - 1),
                                              {static_cast<uint8_t>(packed.back() ^ 1)}}))},
        {"3 pixels of 4", Lossless32(5, 2, 2, Deflate(Bytes(12, 0x7F)))},
        {"more than 64 megapixels", Lossless32(5, 0xFFFF, 0x0401, Deflate(Bytes(64, 0)))},
        {"no such format", Lossless32(5, 2, 2, packed, 6)},
    };
    for (const auto& [what, bad] : broken) {
        SCOPED_TRACE(what);
        const Bytes file = Swf({Lossless32(4, 2, 2, packed), bad,
                                Tag(2, Concat({Word(6), NoRect(), {0, 0, 0, 0}})), ShowFrame()});
        engine::CMovie movie;
        CSwfReader reader(movie, 1);
        ASSERT_TRUE(reader.ReadBytes(file.data(), file.size()));
        ASSERT_EQ(movie.m_bitmaps.size(), 1u);
        EXPECT_EQ(movie.m_bitmaps[0]->m_id, 1);
        EXPECT_EQ(movie.m_bitmaps[0]->m_data, pixels);
        // The dropped bitmap took id 2 all the same.
        ASSERT_EQ(movie.m_shapes.size(), 1u);
        EXPECT_EQ(movie.m_shapes[0]->m_id, 3);
        EXPECT_EQ(reader.NextId(), 4);
        EXPECT_EQ(movie.m_frames.size(), 1u);
    }
}

}  // namespace
}  // namespace kino::swfimport::test
