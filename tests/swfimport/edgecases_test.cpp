// The reader's cases that matter most: new ids and references, the JPEG split, lossless
// row padding, pushed floats, skipped actions and compressed files.
#include <gtest/gtest.h>

#include <zlib.h>

#include <set>

#include "samplemovies.h"
#include "swf/action.h"
#include "emptymovie.h"
#include "swf/ctdoaction.h"
#include "swffiles.h"

namespace kino::swfimport::test {
namespace {

// DefineShape with file id 7: no styles, only the end record.
Bytes EmptyShape(uint16_t fileId) { return Tag(2, Concat({Word(fileId), NoRect(), {0, 0, 0x00, 0x00}})); }

// PlaceObject2 of a character at a depth.
Bytes PlaceCharacter(uint16_t fileId, uint16_t depth) {
    // The flag byte 0x02 comes first, then the depth, and only then the character id.
    return Tag(26, Concat({{0x02}, Word(depth), Word(fileId)}));
}

// The reader is handed 100 as its first id, so shape file id 7 becomes 100, the placement naming 7
// is rewritten to 100, and the counter moves on to 101.
TEST(SwfReader, FirstDefinitionTakesTheCallersFirstIdAndItsPlacementFollows) {
    engine::CMovie movie;
    CSwfReader reader(movie, 100);
    const Bytes file = Swf({EmptyShape(7), PlaceCharacter(7, 1), ShowFrame()});
    ASSERT_TRUE(reader.ReadBytes(file.data(), file.size()));
    ASSERT_EQ(movie.m_shapes.size(), 1u);
    EXPECT_EQ(movie.m_shapes[0]->m_id, 100);
    ASSERT_EQ(movie.m_frames.size(), 1u);
    ASSERT_EQ(movie.m_frames[0]->m_places.size(), 1u);
    EXPECT_EQ(movie.m_frames[0]->m_places[0]->m_characterId, 100);
    EXPECT_EQ(movie.m_frames[0]->m_places[0]->m_depth, 1);
    EXPECT_EQ(reader.NextId(), 101);
}

// Gathers the ids of seven dictionaries into one set, so an id given twice across them would
// shrink the count the next test asserts; sounds and edit texts are left out.
std::set<uint16_t> DefinitionIds(const engine::CMovie& movie) {
    std::set<uint16_t> ids;
    auto add = [&ids](const auto& dictionary) {
        for (const auto& def : dictionary) ids.insert(static_cast<uint16_t>(def->m_id));
    };
    add(movie.m_shapes);
    add(movie.m_sprites);
    add(movie.m_fonts);
    add(movie.m_texts);
    add(movie.m_bitmaps);
    add(movie.m_buttons);
    add(movie.m_morphShapes);
    return ids;
}

// Only placements that carry a character name an id; the others are skipped.
std::set<uint16_t> PlacedIds(const engine::CMovie& movie) {
    std::set<uint16_t> ids;
    for (const auto& frame : movie.m_frames)
        for (const auto& place : frame->m_places)
            if (place->m_hasCharacter) ids.insert(static_cast<uint16_t>(place->m_characterId));
    return ids;
}

TEST(SwfReader, FilesReadWithConsecutiveRangesShareNoId) {
    // Whatever ids the files use, the reader numbers from the first id it is given.
    const Bytes first = SampleMovies()[5].make()->WriteSwfToBytes();   // buttons
    const Bytes second = SampleMovies()[6].make()->WriteSwfToBytes();  // sprites
    engine::CMovie a, b;
    CSwfReader readA(a, 1);
    ASSERT_TRUE(readA.ReadBytes(first.data(), first.size()));
    // B starts at the id after A's last, so the two ranges meet without overlapping.
    CSwfReader readB(b, readA.NextId());
    ASSERT_TRUE(readB.ReadBytes(second.data(), second.size()));

    const std::set<uint16_t> idsA = DefinitionIds(a), idsB = DefinitionIds(b);
    ASSERT_EQ(idsA.size(), 4u);
    ASSERT_EQ(idsB.size(), 4u);
    EXPECT_EQ(*idsA.begin(), 1);
    // The lowest and highest ids of each movie sit at the two ends of the range its own reader
    // handed out.
    EXPECT_EQ(*idsA.rbegin(), readA.NextId() - 1);
    EXPECT_EQ(*idsB.begin(), readA.NextId());
    EXPECT_EQ(*idsB.rbegin(), readB.NextId() - 1);
    // Each file's placements name its own characters only.
    for (uint16_t id : PlacedIds(b)) EXPECT_TRUE(idsB.contains(id)) << id;
    for (uint16_t id : PlacedIds(a)) EXPECT_TRUE(idsA.contains(id)) << id;
}

// Each of the four runs, version 2 or 3 with or without tables, goes through the writer and back,
// and the reader must split the bytes into tables, image and alpha exactly as they were set.
TEST(SwfReader, JpegBitmapsWrittenByTheWriterReadBackIntoTheirParts) {
    const Bytes tables = {0xFF, 0xDB, 0x00, 0x04, 0xFF, 0x01, 0xFF, 0xC4, 0x00, 0x02};
    const Bytes image = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x02, 0x55, 0xFF, 0x00, 0xFF, 0xD9};
    for (const uint8_t version : {uint8_t{2}, uint8_t{3}}) {
        for (const Bytes& withTables : {tables, Bytes{}}) {
            engine::CMovie movie;
            auto bits = std::make_unique<swf::CDefineBits>(version, 0);
            bits->m_id = 1;
            bits->m_tables = withTables;
            bits->m_data = image;
            // Only version 3 carries alpha bytes; version 2 must read back with none.
            if (version == 3) bits->m_alpha = {0x78, 0x01, 0x02};
            movie.m_bitmaps.push_back(std::move(bits));
            movie.m_frames.push_back(std::make_unique<swf::CFrame>());
            auto place = std::make_unique<swf::CPlaceObject>();
            place->m_hasCharacter = 1;
            place->m_characterId = 1;
            movie.m_frames[0]->m_places.push_back(std::move(place));

            engine::CMovie read;
            ASSERT_TRUE(Read(movie.WriteSwfToBytes(), read));
            ASSERT_EQ(read.m_bitmaps.size(), 1u);
            const swf::CDefineBits& got = *read.m_bitmaps[0];
            EXPECT_EQ(got.m_version, version);
            EXPECT_EQ(got.m_tables, withTables);
            EXPECT_EQ(got.m_data, image);
            EXPECT_EQ(got.m_alpha, version == 3 ? Bytes({0x78, 0x01, 0x02}) : Bytes{});
        }
    }
}

// compressBound gives room for the worst case; compress writes the length it used back into size,
// and the buffer is cut to that length.
Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    EXPECT_EQ(compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    packed.resize(size);
    return packed;
}

// DefineBitsLossless of a colour-mapped bitmap 3 pixels wide and 2 high, two colours.
Bytes ColourMapped3x2(const Bytes& pixels) {
    const Bytes palette = {10, 20, 30, 40, 50, 60};
    // Palette and pixel rows are deflated as one stream. They follow id 1, format byte 3, width 3,
    // height 2 and the byte 1, which reads back as two colours.
    return Tag(20, Concat({Word(1), {3}, Word(3), Word(2), {1}, Deflate(Concat({palette, pixels}))}));
}

// A row of 3 one-byte pixels is padded to 4 bytes, so 2 rows need 8, and the padding bytes 0xEE
// stay in m_data as they were read.
TEST(SwfReader, ColourMappedRowsThreePixelsWideTakeFourBytes) {
    const Bytes rows = {0, 1, 0, 0xEE, 1, 1, 0, 0xEE};  // each row padded by one byte
    engine::CMovie movie;
    ASSERT_TRUE(Read(Swf({ColourMapped3x2(rows)}), movie));
    ASSERT_EQ(movie.m_bitmaps.size(), 1u);
    const swf::CDefineBits& bits = *movie.m_bitmaps[0];
    EXPECT_EQ(bits.m_data, rows);
    EXPECT_EQ(bits.m_paletteRgb, Bytes({10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(bits.m_colorCount, 2);
    EXPECT_EQ(bits.m_width, 3);
    EXPECT_EQ(bits.m_height, 2);
    EXPECT_EQ(bits.m_format, 3);
    EXPECT_EQ(bits.m_version, 1);
    EXPECT_NE(bits.m_lossless, 0);

    // Rows of 3 bytes leave the pixels 2 bytes short: the bitmap is dropped.
    engine::CMovie unpadded;
    // These are 6 bytes of pixels against the 8 the padded rows need, so the file still reads,
    // only without the bitmap.
    ASSERT_TRUE(Read(Swf({ColourMapped3x2({0, 1, 0, 1, 1, 0})}), unpadded));
    EXPECT_TRUE(unpadded.m_bitmaps.empty());
}

// Takes the first control tag of the first frame as a DoAction and returns its action list.
const swf::ActionList& FrameActions(const engine::CMovie& movie) {
    const auto* action = dynamic_cast<const swf::CCTDoAction*>(movie.m_frames.at(0)->m_controlTags.at(0).get());
    EXPECT_NE(action, nullptr);
    return action->m_actions;
}

TEST(SwfReader, PushedFloatReadsBackAsItsValue) {
    engine::CMovie movie;
    // Push, length 5, type 1 (float), 1.5 = 0x3FC00000.
    ASSERT_TRUE(Read(Swf({Tag(12, {0x96, 0x05, 0x00, 0x01, 0x00, 0x00, 0xC0, 0x3F, 0x00})}), movie));
    const swf::ActionList& actions = FrameActions(movie);
    ASSERT_EQ(actions.size(), 1u);
    const auto* push = dynamic_cast<const swf::CActionPush*>(actions[0].get());
    ASSERT_NE(push, nullptr);
    // A float push is kept as text rather than as an integer, and that text parses back to the
    // same value.
    EXPECT_EQ(push->m_isInteger, 0);
    EXPECT_EQ(push->m_string, "1.5");
    EXPECT_EQ(std::stod(push->m_string), 1.5);
}

// The ConstantPool record between the two Plays is skipped and the closing End is not listed,
// which leaves two actions.
TEST(SwfReader, ConstantPoolBetweenTwoPlaysLeavesTwoPlays) {
    engine::CMovie movie;
    // Play, ConstantPool of one string "a", Play, End.
    ASSERT_TRUE(Read(Swf({Tag(12, {0x06, 0x88, 0x04, 0x00, 0x01, 0x00, 'a', 0x00, 0x06, 0x00})}), movie));
    const swf::ActionList& actions = FrameActions(movie);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]->m_code, swf::kActionPlay);
    EXPECT_EQ(actions[1]->m_code, swf::kActionPlay);
}

TEST(SwfReader, RefusesCompressedFiles) {
    Bytes file = SampleMovies()[0].make()->WriteSwfToBytes();
    engine::CMovie movie;
    ASSERT_TRUE(Read(file, movie));
    // Changing only the first signature byte to 'C' turns a file that reads into one that is
    // refused, and the refused read leaves the movie as a new one.
    file[0] = 'C';
    engine::CMovie compressed;
    EXPECT_FALSE(Read(file, compressed));
    ExpectEmpty(compressed);
}

}  // namespace
}  // namespace kino::swfimport::test
