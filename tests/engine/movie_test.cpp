/*
 * Checks how CMovie turns its definition lists and frames into SWF bytes. Each test builds a movie
 * with the helpers below and writes it with WriteSwfToBytes or WriteSwf. It then reads the result
 * back with Tags, which walks the tag headers after the fixed header and keeps each code and the
 * first body word. The tests pin the order in which definitions go out: each once, just before the
 * first tag that needs it, with its dependencies first. They also check that a write leaves no
 * definition flagged, what MergeDefinitions copies from another movie, and how oversized stage
 * sizes are clamped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/movie.h"
#include "swf/action.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/ctstartsound.h"
#include "swf/definesound.h"
#include "swf/fillstyle.h"
#include "swf/placeobject.h"
#include "swf/shaperecord.h"
#include "swf/swfcodes.h"

using namespace kino::swf;
using kino::engine::CMovie;
using Bytes = std::vector<uint8_t>;

namespace {

// One top-level tag as Tags reads it; the defaulted equality lets a whole expected sequence be
// compared with a single EXPECT_EQ.
struct Tag {
    int code;
    int id;  // first word of the body, the character id of definitions (or -1)
    bool operator==(const Tag&) const = default;
};

// Top-level tags of a written movie, after the 22-byte header.
std::vector<Tag> Tags(const Bytes& file) {
    std::vector<Tag> tags;
    // Assumes a header of exactly 22 bytes, as written for the stage sizes used here; bytes 20 and
    // 21 of it hold the frame count that the tests read directly.
    size_t pos = 22;
    while (pos + 2 <= file.size()) {
        // Each tag opens with a little-endian word holding the code in its top 10 bits and a short
        // length in its low 6, so the word 0x0243 gives code 0x243 >> 6 = 9 and length 0x243 &
        // 0x3F = 3.
        const int word = file[pos] | file[pos + 1] << 8;
        pos += 2;
        size_t length = word & 0x3F;
        // A short length of 0x3F marks the long form, where a 32-bit little-endian length follows,
        // so 62 is the largest body a short header can state.
        if (length == 0x3F) {
            // The top byte is widened to size_t before its shift so that a byte of 0x80 or more
            // cannot land in the sign bit of an int.
            length = file[pos] | file[pos + 1] << 8 | file[pos + 2] << 16 | size_t{file[pos + 3]} << 24;
            pos += 4;
        }
        // Tags with fewer than two body bytes get -1 instead of reading into the next header.
        const int id = length >= 2 ? file[pos] | file[pos + 1] << 8 : -1;
        tags.push_back({word >> 6, id});
        pos += length;
    }
    // Ending exactly on the last byte shows every length was read right; one wrong length would
    // overshoot the end or stop short of it.
    EXPECT_EQ(pos, file.size());
    return tags;
}

// Keeps only the codes, for tests that check the order of tags but not their ids.
std::vector<int> Codes(const Bytes& file) {
    std::vector<int> codes;
    for (const Tag& t : Tags(file)) codes.push_back(t.code);
    return codes;
}

// Builds a 200 by 200 square with the given id. A bitmapId of 0 or more makes its one fill a
// clipped bitmap naming that id, so writing the shape must first write the bitmap. Otherwise the
// fill is a solid colour with no dependency.
std::unique_ptr<CDefineShape> Shape(int16_t id, int16_t bitmapId = -1) {
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = id;
    shape->m_bounds = {0, 200, 0, 200};
    if (bitmapId >= 0) {
        auto fill = std::make_unique<CFillStyle>();
        fill->m_type = kFillClippedBitmap;
        fill->m_bitmapId = bitmapId;
        shape->m_styles.m_fillStyles.push_back(std::move(fill));
    } else {
        shape->m_styles.m_fillStyles.push_back(std::make_unique<CFillStyle>(0xFF0000FFu));
    }
    auto move = std::make_unique<CStyleChangeRecord>();
    // Selects fill style 1, the single style pushed above, as style indices in a shape start at 1;
    // the four edges then sum to zero and close the square.
    move->m_hasFillStyle0 = 1;
    move->m_fillStyle0 = 1;
    shape->m_styles.m_records.push_back(std::move(move));
    shape->m_styles.m_records.push_back(std::make_unique<CStraightEdgeRecord>(200, 0));
    shape->m_styles.m_records.push_back(std::make_unique<CStraightEdgeRecord>(0, 200));
    shape->m_styles.m_records.push_back(std::make_unique<CStraightEdgeRecord>(-200, 0));
    shape->m_styles.m_records.push_back(std::make_unique<CStraightEdgeRecord>(0, -200));
    // A bare CShapeRecord closes the record list.
    shape->m_styles.m_records.push_back(std::make_unique<CShapeRecord>());
    return shape;
}

// The version picks the bitmap tag: version 2 goes out as DefineBitsJPEG2 below, and the merge
// test shows a version 1 bitmap turned into version 2 once it is given tables.
std::unique_ptr<CDefineBits> Jpeg(int16_t id, uint8_t version, Bytes data) {
    auto bits = std::make_unique<CDefineBits>(version, 0);
    bits->m_id = id;
    bits->m_data = std::move(data);
    return bits;
}

// Sets the character and matrix flags, so the written PlaceObject2 body starts with a flag byte
// and the depth rather than a character id; this is why the tests blank or decode its first word.
std::unique_ptr<CPlaceObject> Place(int16_t depth, int16_t id) {
    auto place = std::make_unique<CPlaceObject>();
    place->m_depth = depth;
    place->m_characterId = id;
    place->m_hasCharacter = 1;
    place->m_hasMatrix = 1;
    return place;
}

// The returned reference stays valid after later frames are added, because each frame lives behind
// its own unique_ptr.
CFrame& AddFrame(CMovie& movie) {
    movie.m_frames.push_back(std::make_unique<CFrame>());
    return *movie.m_frames.back();
}

// Probes ids 0 to 63, which covers every id these tests use (the highest is 41); after a write
// none should be flagged, so that a second write defines everything again.
bool AnyWritten(const CMovie& movie) {
    for (int id = 0; id < 64; ++id)
        if (movie.IsDefinitionWritten(id)) return true;
    return false;
}

}  // namespace

TEST(Movie, WithoutFramesWritesBackgroundTablesAndEnd) {
    CMovie movie;
    movie.m_bgRed = 0x10;
    movie.m_bgGreen = 0x20;
    movie.m_bgBlue = 0x30;
    movie.m_width = 550;
    movie.m_height = 400;
    Bytes bytes = movie.WriteSwfToBytes();
    // With no frames the body is the background colour tag (a 2-byte header and 3 colour bytes)
    // plus a 2-byte End, hence 22 + 5 + 2.
    ASSERT_EQ(bytes.size(), 22u + 5 + 2);
    EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.end()), (Bytes{0x43, 0x02, 0x10, 0x20, 0x30, 0, 0}));
    EXPECT_EQ(bytes[20] | bytes[21] << 8, 0);  // frame count

    const Bytes tables = {0xFF, 0xD8, 1, 2, 0xFF, 0xD9};
    // JPEG tables, when present, go out right after the background colour, even with no bitmap and
    // no frame to use them.
    movie.m_jpegTables = std::make_unique<CJPEGTables>(tables.data(), tables.size());
    bytes = movie.WriteSwfToBytes();
    EXPECT_EQ(Codes(bytes), (std::vector<int>{kTagSetBackgroundColor, kTagJPEGTables, kTagEnd}));
}

TEST(Movie, DefinesEachCharacterOnceJustBeforeItsFirstUse) {
    CMovie movie;
    movie.m_shapes.push_back(Shape(2, 1));
    movie.m_shapes.push_back(Shape(3));
    movie.m_bitmaps.push_back(Jpeg(1, 2, {0xFF, 0xD8, 0xFF, 0xD9}));
    AddFrame(movie).m_controlTags.push_back(std::make_unique<CCTFrameLabel>("intro"));
    AddFrame(movie).m_places.push_back(Place(1, 2));  // bitmap first, then its shape
    AddFrame(movie);
    AddFrame(movie).m_places.push_back(Place(2, 3));
    AddFrame(movie).m_places.push_back(Place(3, 2));  // already defined in frame 2

    // Frame 1 holds only its label. Frame 2 places shape 2, whose bitmap fill pulls in bitmap 1
    // first. Frame 3 is bare, and frame 4 defines shape 3 at its first placement. Frame 5 places
    // shape 2 again with no second definition.
    const std::vector<Tag> expected = {
        {kTagSetBackgroundColor, -1}, {kTagFrameLabel, -1}, {kTagShowFrame, -1},
        {kTagDefineBitsJPEG2, 1},     {kTagDefineShape3, 2}, {kTagPlaceObject2, -1},
        {kTagShowFrame, -1},          {kTagShowFrame, -1},   {kTagDefineShape3, 3},
        {kTagPlaceObject2, -1},       {kTagShowFrame, -1},   {kTagPlaceObject2, -1},
        {kTagShowFrame, -1},          {kTagEnd, -1}};
    std::vector<Tag> tags = Tags(movie.WriteSwfToBytes());
    // Only the definition tags keep their ids, since the first body word of the other tags is not
    // a character id.
    for (Tag& t : tags)
        if (t.code != kTagDefineBitsJPEG2 && t.code != kTagDefineShape3) t.id = -1;
    EXPECT_EQ(tags, expected);
    EXPECT_FALSE(AnyWritten(movie));
}

TEST(Movie, ButtonAndSpriteContentsComeFirstInListOrder) {
    CMovie movie;
    // Shapes are listed 5 then 4, but the button's records name 4, 5, 4, so the expected 4 before
    // 5 follows the button's records, and the second 4 is skipped.
    movie.m_shapes.push_back(Shape(5));
    movie.m_shapes.push_back(Shape(4));
    auto button = std::make_unique<CDefineButton>();
    button->m_id = 6;
    button->m_version = 2;
    button->m_records.push_back(std::make_unique<CButtonRecord>(4, 1, true, true, true, false));
    button->m_records.push_back(std::make_unique<CButtonRecord>(5, 2, false, false, false, true));
    button->m_records.push_back(std::make_unique<CButtonRecord>(4, 3, true, false, false, false));
    ActionList actions;
    actions.push_back(std::make_unique<CActionGetUrl>("http://example.com/", "_blank"));
    button->m_conditions.push_back(
        std::make_unique<CActionCondition>(int16_t{0x0008}, std::move(actions)));
    movie.m_buttons.push_back(std::move(button));

    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = 7;
    sprite->m_frames.push_back(std::make_unique<CFrame>());
    sprite->m_frames.back()->m_places.push_back(Place(1, 6));
    sprite->m_frames.push_back(std::make_unique<CFrame>());
    movie.m_sprites.push_back(std::move(sprite));

    // Placing sprite 7 first writes its whole chain: the shapes, then the button 6 it places, then
    // the sprite; the later placement of 6 adds no definition.
    CFrame& first = AddFrame(movie);
    first.m_places.push_back(Place(1, 7));
    first.m_places.push_back(Place(2, 6));  // the button again: defined once

    std::vector<Tag> defs;
    for (const Tag& t : Tags(movie.WriteSwfToBytes()))
        if (t.code != kTagSetBackgroundColor && t.code != kTagShowFrame && t.code != kTagEnd)
            defs.push_back(t);
    const std::vector<Tag> expected = {{kTagDefineShape3, 4}, {kTagDefineShape3, 5},
                                       {kTagDefineButton2, 6}, {kTagDefineSprite, 7},
                                       // flag byte 0x06 (character, matrix), depth
                                       {kTagPlaceObject2, 0x0106}, {kTagPlaceObject2, 0x0206}};
    EXPECT_EQ(defs, expected);
}

TEST(Movie, WritingTwiceGivesIdenticalFilesAndClearsFlags) {
    CMovie movie;
    movie.m_shapes.push_back(Shape(2, 1));
    // 300 data bytes exceed the 62 a short length can state, so this bitmap goes out with the long
    // length form.
    movie.m_bitmaps.push_back(Jpeg(1, 2, Bytes(300, 0xAB)));
    AddFrame(movie).m_places.push_back(Place(1, 2));
    auto stop = std::make_unique<CCTDoAction>();
    stop->m_actions.push_back(std::make_unique<CActionStop>());
    AddFrame(movie).m_controlTags.push_back(std::move(stop));

    const auto dir = std::filesystem::temp_directory_path() / "kinorama_movie_test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "a.swf").string();
    ASSERT_TRUE(movie.WriteSwf(path));
    EXPECT_FALSE(AnyWritten(movie));
    std::ifstream in(path, std::ios::binary);
    const Bytes first((std::istreambuf_iterator<char>(in)), {});
    // A second write into memory matching the file byte for byte shows the first write left no
    // flag behind to suppress definitions.
    EXPECT_EQ(first, movie.WriteSwfToBytes());
    EXPECT_EQ(first[20], 2);  // two frames
    // The directory does not exist, so the file cannot be opened; the write reports false and
    // still leaves no flag set.
    EXPECT_FALSE(movie.WriteSwf((dir / "missing" / "b.swf").string()));
    EXPECT_FALSE(AnyWritten(movie));
    std::filesystem::remove_all(dir);
}

TEST(Movie, UnknownIdsAndSelfReferencesDoNotStopTheWrite) {
    CMovie movie;
    auto sprite = std::make_unique<CSprite>();  // places itself and a missing character
    sprite->m_id = 3;
    sprite->m_frames.push_back(std::make_unique<CFrame>());
    sprite->m_frames.back()->m_places.push_back(Place(1, 3));
    sprite->m_frames.back()->m_places.push_back(Place(2, 40));
    movie.m_sprites.push_back(std::move(sprite));
    CFrame& frame = AddFrame(movie);
    frame.m_places.push_back(Place(1, 41));  // nothing defines 41
    frame.m_places.push_back(Place(2, 3));

    // A scratch writer for calling the emit steps directly; both calls report false here, one for
    // the sprite that places itself and a missing id, one for the undefined 41.
    CSwfMovieWriter tags;
    EXPECT_FALSE(movie.EmitDependencies(*movie.m_sprites[0], tags));
    EXPECT_FALSE(movie.EmitDefinition(41, tags));
    // The direct calls above may have flagged definitions, so the flags are reset before the real
    // write.
    movie.ClearWrittenFlags();

    // The placement of 41 is still written with no definition before it, and sprite 3 is defined
    // once even though it places itself.
    EXPECT_EQ(Codes(movie.WriteSwfToBytes()),
              (std::vector<int>{kTagSetBackgroundColor, kTagPlaceObject2, kTagDefineSprite,
                                kTagPlaceObject2, kTagShowFrame, kTagEnd}));
}

TEST(Movie, MergeKeepsIdsAndGivesSharedTableBitmapsTheirTables) {
    CMovie imported;
    const Bytes tables = {0xFF, 0xD8, 0xAA, 0xBB, 0xCC, 0xFF, 0xD9};
    imported.m_jpegTables = std::make_unique<CJPEGTables>(tables.data(), tables.size());
    // Bitmap 10 is version 1 and draws on the movie's shared tables, while bitmap 11 is version 2
    // and carries none.
    imported.m_bitmaps.push_back(Jpeg(10, 1, {1, 2, 3}));
    imported.m_bitmaps.push_back(Jpeg(11, 2, {4, 5}));
    imported.m_shapes.push_back(Shape(12, 10));
    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = 13;
    sprite->m_frames.push_back(std::make_unique<CFrame>());
    sprite->m_frames.back()->m_places.push_back(Place(1, 12));
    sprite->m_frames.back()->m_controlTags.push_back(std::make_unique<CCTFrameLabel>("x"));
    // A bare control tag beside the label; after the merge only the label is left in this frame.
    sprite->m_frames.back()->m_controlTags.push_back(std::make_unique<CControlTag>(int16_t{15}));
    imported.m_sprites.push_back(std::move(sprite));
    imported.m_frames.push_back(std::make_unique<CFrame>());

    CMovie movie;
    movie.m_shapes.push_back(Shape(1));
    movie.MergeDefinitions(imported);
    // Changing the source after the merge must not reach the merged bitmap, as the data check
    // below confirms.
    imported.m_bitmaps[0]->m_data[0] = 99;  // copies are independent

    ASSERT_EQ(movie.m_bitmaps.size(), 2u);
    EXPECT_EQ(movie.m_bitmaps[0]->m_id, 10);
    EXPECT_EQ(movie.m_bitmaps[0]->m_version, 2);
    // Only the bytes between the tables' start and end markers are kept.
    EXPECT_EQ(movie.m_bitmaps[0]->m_tables, (Bytes{0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(movie.m_bitmaps[0]->m_data, (Bytes{1, 2, 3}));
    EXPECT_EQ(movie.m_bitmaps[1]->m_version, 2);
    EXPECT_TRUE(movie.m_bitmaps[1]->m_tables.empty());
    ASSERT_EQ(movie.m_shapes.size(), 2u);
    EXPECT_EQ(movie.m_shapes[1]->m_id, 12);
    ASSERT_EQ(movie.m_sprites.size(), 1u);
    EXPECT_EQ(movie.m_sprites[0]->m_frames[0]->m_controlTags.size(), 1u);  // start sound dropped
    // The imported movie's frames and its table tag are not merged; only definitions move across.
    EXPECT_TRUE(movie.m_frames.empty());
    EXPECT_FALSE(movie.m_jpegTables);

    AddFrame(movie).m_places.push_back(Place(1, 13));
    const Bytes bytes = movie.WriteSwfToBytes();
    EXPECT_EQ(Codes(bytes), (std::vector<int>{kTagSetBackgroundColor, kTagDefineBitsJPEG2,
                                              kTagDefineShape3, kTagDefineSprite,
                                              kTagPlaceObject2, kTagShowFrame, kTagEnd}));
    // The bitmap carries the tables between its own markers.
    const Bytes jpeg2 = {0x0A, 0x00, 0xFF, 0xD8, 0xAA, 0xBB, 0xCC, 0xFF, 0xD9, 0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
    // The body opens with id 10 as 0x0A, 0x00, then the tables and the image data, each wrapped in
    // its own start and end markers.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), jpeg2.begin(), jpeg2.end()), bytes.end());
}

// The header's stage fields hold 17 bits: a damaged project's canvas, however large or
// negative, is cut to fit instead of overflowing.
TEST(Movie, StageSizesBeyondTheHeaderFieldsAreCutToFit) {
    // Each call writes only a stage size, so equal bytes mean both values reached the same clamped
    // header field.
    auto bytesFor = [](int32_t width, int32_t height) {
        kino::engine::CMovie movie;
        movie.m_width = width;
        movie.m_height = height;
        return movie.WriteSwfToBytes();
    };
    EXPECT_EQ(bytesFor(3277, 300), bytesFor(268435936, 300));
    // A negative width is written the same as zero.
    EXPECT_EQ(bytesFor(0, 300), bytesFor(-5, 300));
    // INT32_MAX and 4000 write the same bytes, so 4000 already lies at or beyond the height
    // field's limit.
    EXPECT_EQ(bytesFor(400, INT32_MAX), bytesFor(400, 4000));
    // A one-pixel change inside the range does change the bytes, so the equal pairs above are not
    // a header that ignores the size.
    EXPECT_NE(bytesFor(400, 300), bytesFor(401, 300));
}

// A sound goes out inside the frame that first starts it, just before its StartSound, and
// only once; a StartSound naming no sound is still written.
TEST(Movie, ASoundIsDefinedJustBeforeTheFirstTagThatStartsIt) {
    CMovie movie;
    const uint8_t data[] = {0, 0, 0, 0};
    auto sound = std::make_unique<CDefineSound>(kSoundFormatMp3, data, sizeof data);
    sound->m_id = 7;
    movie.m_sounds.push_back(std::move(sound));
    AddFrame(movie);
    AddFrame(movie);
    // The third frame is the first to start sound 7, so DefineSound goes out there, after two
    // ShowFrames and just before the StartSound.
    AddFrame(movie).m_controlTags.push_back(std::make_unique<CCTStartSound>(int16_t{7}));
    AddFrame(movie).m_controlTags.push_back(std::make_unique<CCTStartSound>(int16_t{7}));
    // The fourth frame also starts sound 9, which nothing defines; its StartSound is still
    // written, with no definition before it.
    movie.m_frames[3]->m_controlTags.push_back(std::make_unique<CCTStartSound>(int16_t{9}));

    const std::vector<Tag> tags = Tags(movie.WriteSwfToBytes());
    const std::vector<Tag> expected = {
        {kTagSetBackgroundColor, -1}, {kTagShowFrame, -1}, {kTagShowFrame, -1},
        {kTagDefineSound, 7},         {kTagStartSound, 7}, {kTagShowFrame, -1},
        {kTagStartSound, 7},          {kTagStartSound, 9}, {kTagShowFrame, -1},
        {kTagEnd, -1}};
    std::vector<Tag> seen = tags;
    for (Tag& t : seen)
        if (t.code != kTagDefineSound && t.code != kTagStartSound) t.id = -1;
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(AnyWritten(movie));
}
