// What the reader keeps of forms the project's writer never makes: older shape tags,
// fonts without layout, wide codes, pushed numbers, sprites' extents, dropped tags.
#include <gtest/gtest.h>

#include <cmath>

#include "samplemovies.h"
#include "swf/action.h"
#include "swf/ctdoaction.h"
#include "swf/fillstyle.h"
#include "swf/linestyle.h"
#include "swf/shaperecord.h"
#include "swf/swfactionwriters.h"
#include "swf/swfstream.h"
#include "swffiles.h"
#include "swfimport/actionreader.h"
#include "swfimport/bitmapreader.h"

namespace kino::swfimport::test {
namespace {

using namespace kino::swf;

TEST(SwfReaderShapes, OlderShapeTagsComeInOpaqueAndWithinTheModelsRange) {
    // DefineShape: a solid fill, a gradient of two RGB entries, a non-smoothed clipped
    // bitmap fill, a line 300 twips wide.
    const Bytes styles = Concat({{3},
                                 {0x00, 10, 20, 30},
                                 {0x10},
                                 NoMatrix(),
                                 {2, 0, 1, 2, 3, 255, 4, 5, 6},
                                 {0x43},
                                 Word(0xFFFF),
                                 NoMatrix(),
                                 {1},
                                 Word(300),
                                 {7, 8, 9}});
    const Bytes file = Swf({Tag(2, Concat({Word(3), NoRect(), styles, {0x00, 0x00}}))});
    engine::CMovie movie;
    ASSERT_TRUE(Read(file, movie));
    ASSERT_EQ(movie.m_shapes.size(), 1u);
    const CDefineShape& shape = *movie.m_shapes[0];
    EXPECT_EQ(shape.m_version, 2);
    ASSERT_EQ(shape.m_styles.m_fillStyles.size(), 3u);
    EXPECT_EQ(shape.m_styles.m_fillStyles[0]->m_color, (SwfRgba{10, 20, 30, 255}));
    const auto& gradient = shape.m_styles.m_fillStyles[1]->m_gradient;
    ASSERT_EQ(gradient.size(), 2u);
    EXPECT_EQ(gradient[1], (SwfGradientEntry{255, {4, 5, 6, 255}}));
    EXPECT_EQ(shape.m_styles.m_fillStyles[2]->m_type, kFillClippedBitmap);
    EXPECT_EQ(shape.m_styles.m_fillStyles[2]->m_bitmapId, -1);  // no bitmap stays so
    ASSERT_EQ(shape.m_styles.m_lineStyles.size(), 1u);
    EXPECT_EQ(shape.m_styles.m_lineStyles[0]->m_width, 255);
    EXPECT_EQ(shape.m_styles.m_lineStyles[0]->m_color, (SwfRgba{7, 8, 9, 255}));
    ASSERT_EQ(shape.m_styles.m_records.size(), 1u);
    EXPECT_EQ(shape.m_styles.m_records[0]->m_kind, kShapeRecordEnd);
}

TEST(SwfReaderFonts, DefineFont2WithoutLayoutAndWithWideOffsetsAndCodes) {
    // Flags: Unicode, wide offsets, wide codes, bold; the name "F"; one glyph.
    const Bytes glyph = {0x10, 0x00};  // one fill bit, no line bits, the end record
    const Bytes body = Concat({Word(4),
                               {0x20 | 0x08 | 0x04 | 0x01, 0},
                               {1, 'F'},
                               Word(1),
                               DWord(8),
                               DWord(8 + 2),
                               glyph,
                               Word(0x263A)});
    engine::CMovie movie;
    ASSERT_TRUE(Read(Swf({Tag(48, body)}), movie));
    ASSERT_EQ(movie.m_fonts.size(), 1u);
    const CDefineFont& font = *movie.m_fonts[0];
    EXPECT_EQ(font.m_version, 2);
    EXPECT_EQ(font.m_name, "F");
    EXPECT_EQ(font.m_unicode, 1);
    EXPECT_EQ(font.m_ansi, 0);
    EXPECT_EQ(font.m_shiftJis, 0);
    EXPECT_EQ(font.m_bold, 1);
    EXPECT_EQ(font.m_italic, 0);
    EXPECT_EQ(font.m_wideCodes, 1);
    ASSERT_EQ(font.m_glyphs.size(), 1u);
    EXPECT_EQ(font.m_codes, std::vector<uint16_t>{0x263A});
    EXPECT_TRUE(font.m_advances.empty());
    EXPECT_TRUE(font.m_glyphBounds.empty());
    EXPECT_TRUE(font.m_kerning.empty());
}

TEST(SwfReaderFonts, FontInfoCompletesItsFontWhateverItsFileId) {
    const Bytes glyph = {0x10, 0x00};
    const Bytes font = Tag(10, Concat({Word(300), Word(4), Word(6), glyph, glyph}));
    // Name "Ab", flags ShiftJIS, italic and wide codes; two 16-bit codes.
    const Bytes info = Tag(
        13, Concat({Word(300), {2, 'A', 'b'}, {0x10 | 0x04 | 0x01}, Word(0x3042), Word(0x3044)}));
    engine::CMovie movie;
    ASSERT_TRUE(Read(Swf({font, info}), movie, 40));
    ASSERT_EQ(movie.m_fonts.size(), 1u);
    const CDefineFontInfo& got = movie.m_fonts[0]->m_fontInfo;
    EXPECT_EQ(got.m_fontId, 40);
    EXPECT_EQ(got.m_name, "Ab");
    EXPECT_EQ(got.m_shiftJis, 1);
    EXPECT_EQ(got.m_ansi, 0);
    EXPECT_EQ(got.m_unicode, 0);
    EXPECT_EQ(got.m_italic, 1);
    EXPECT_EQ(got.m_bold, 0);
    EXPECT_EQ(got.m_wideCodes, 1);
    EXPECT_EQ(got.m_codes, (std::vector<uint16_t>{0x3042, 0x3044}));

    // Without its info, the font still names itself and has a code for every glyph.
    engine::CMovie bare;
    ASSERT_TRUE(Read(Swf({font}), bare, 40));
    EXPECT_EQ(bare.m_fonts[0]->m_fontInfo.m_fontId, 40);
    EXPECT_EQ(bare.m_fonts[0]->m_fontInfo.m_codes, (std::vector<uint16_t>{0, 0}));
}

TEST(SwfReaderButtons, ButtonActionsBecomeConditions) {
    // Hit test and up states; the first shows a character the file never defines, the
    // second the first button.
    const Bytes unknown = Concat({{0x09}, Word(5), Word(2), NoMatrix()});
    const Bytes button = Concat({{0x09}, Word(1), Word(3), NoMatrix(), {0x00}});
    engine::CMovie movie;
    ASSERT_TRUE(Read(Swf({Tag(7, Concat({Word(1), unknown, {0}, {0x07, 0x00}})),
                          Tag(34, Concat({Word(2), {1}, Word(0), button, {0x00}}))}),
                     movie));
    ASSERT_EQ(movie.m_buttons.size(), 2u);
    const CDefineButton& v1 = *movie.m_buttons[0];
    EXPECT_EQ(v1.m_version, 1);
    ASSERT_EQ(v1.m_conditions.size(), 1u);
    EXPECT_EQ(v1.m_conditions[0]->m_conditions, 7);
    ASSERT_EQ(v1.m_conditions[0]->m_actions.size(), 1u);
    EXPECT_EQ(v1.m_conditions[0]->m_actions[0]->m_code, kActionStop);
    ASSERT_EQ(v1.m_records.size(), 1u);
    EXPECT_EQ(v1.m_records[0]->m_hitTest, 1);
    EXPECT_EQ(v1.m_records[0]->m_up, 1);
    EXPECT_EQ(v1.m_records[0]->m_down, 0);
    EXPECT_EQ(v1.m_records[0]->m_characterId, 0);
    EXPECT_EQ(v1.m_records[0]->m_layer, 2);
    // An offset of 0 to the first condition: a button without action conditions.
    const CDefineButton& v2 = *movie.m_buttons[1];
    EXPECT_EQ(v2.m_version, 2);
    EXPECT_EQ(v2.m_trackAsMenu, 1);
    EXPECT_EQ(v2.m_records.size(), 1u);
    EXPECT_TRUE(v2.m_conditions.empty());
    EXPECT_EQ(v2.m_records[0]->m_characterId, 1);
    EXPECT_EQ(v2.m_records[0]->m_cxform.m_hasMult, 0);
}

const ActionList& Actions(const engine::CMovie& movie) {
    const auto* action =
        dynamic_cast<const CCTDoAction*>(movie.m_frames.at(0)->m_controlTags.at(0).get());
    EXPECT_NE(action, nullptr);
    return action->m_actions;
}

TEST(SwfReaderActions, PushKeepsItsFirstValueInAFormTheModelHolds) {
    struct Case {
        Bytes payload;  // type and value(s)
        bool integer;
        int32_t value;
        std::string text;
    };
    const Case cases[] = {
        {{0, 'a', 'b', 0, 7, 1, 0, 0, 0}, false, 0, "ab"},  // a second value is left out
        {Concat({{7}, DWord(0xFFFFFFFE)}), true, -2, ""},
        {Concat({{1}, DWord(0x40400000)}), true, 3, ""},             // float 3.0
        {Concat({{1}, DWord(0x3DCCCCCD)}), false, 0, "0.1"},         // float 0.1
        {Concat({{1}, DWord(0x4F000000)}), false, 0, "2147483648"},  // 2^31: no int32
        {Concat({{1}, DWord(0x7FC00000)}), false, 0, "NaN"},
        {Concat({{1}, DWord(0xFF800000)}), false, 0, "-Infinity"},
        {Concat({{6}, DWord(0x40040000), DWord(0)}), false, 0, "2.5"},  // double, high word first
        {Concat({{6}, DWord(0xC0240000), DWord(0)}), true, -10, ""},
        {{5, 1}, true, 1, ""},   // boolean
        {{2}, false, 0, ""},     // null
        {{4, 3}, false, 0, ""},  // register
    };
    for (const Case& c : cases) {
        const Bytes action =
            Concat({{0x96}, Word(static_cast<uint32_t>(c.payload.size())), c.payload, {0}});
        engine::CMovie movie;
        ASSERT_TRUE(Read(Swf({Tag(12, action)}), movie));
        ASSERT_EQ(Actions(movie).size(), 1u);
        const auto* push = dynamic_cast<const CActionPush*>(Actions(movie)[0].get());
        ASSERT_NE(push, nullptr);
        EXPECT_EQ(push->m_isInteger != 0, c.integer) << c.text;
        if (c.integer)
            EXPECT_EQ(push->m_integer, c.value);
        else
            EXPECT_EQ(push->m_string, c.text);
    }
}

// The action a Jump or If at index branch reaches once the actions are written again:
// its index, the number of actions for the End action, -1 for no record start.
int BranchTarget(const ActionList& actions, size_t branch) {
    swf::CSwfStream out;
    swf::WriteActionList(out, CreateActionWriters(actions));
    const Bytes bytes = out.ToBytes();
    std::vector<size_t> starts;
    for (size_t at = 0; at < bytes.size();
         at += bytes[at] < 0x80 ? 1 : 3 + (bytes[at + 1] | bytes[at + 2] << 8))
        starts.push_back(at);
    const size_t after = starts.at(branch + 1);
    const int16_t offset =
        static_cast<int16_t>(bytes[starts[branch] + 3] | bytes[starts[branch] + 4] << 8);
    const auto found = std::find(starts.begin(), starts.end(),
                                 static_cast<size_t>(static_cast<int64_t>(after) + offset));
    return found == starts.end() ? -1 : static_cast<int>(found - starts.begin());
}

TEST(SwfReaderActions, BranchesReachTheSameActionWhenRecordsChangeSize) {
    const Bytes pushQuarter =
        Concat({{0x96}, Word(5), {1}, DWord(0x3E800000)});  // 0.25: written as text, 1 byte more
    const Bytes pool = {0x88, 0x04, 0x00, 0x01, 0x00, 'a', 0x00};  // left out
    const Bytes pushTwo = {0x96, 0x09, 0x00, 0, 'a', 'b',
                           0,    7,    1,    0, 0,   0};  // written with its first value
    auto branch = [](uint8_t code, int16_t offset) {
        return Concat({{code}, Word(2), Word(static_cast<uint16_t>(offset))});
    };
    const Bytes play = {0x06}, stop = {0x07};
    struct Case {
        const char* what;
        Bytes block;    // without the End action
        size_t branch;  // index of the Jump or If among the actions read
        int target;     // the action it must reach
    };
    const Case cases[] = {
        {"If over a number pushed as text", Concat({branch(0x9D, 9), pushQuarter, play, stop}), 0,
         3},
        {"Jump over a constant pool", Concat({branch(0x99, 7), pool, play}), 0, 1},
        {"Jump back over a Push cut to one value", Concat({play, pushTwo, branch(0x99, -18)}), 2,
         0},
        {"Jump to the End action", Concat({branch(0x99, 8), pushQuarter}), 0, 2},
        {"If to a constant pool: the action after it",
         Concat({branch(0x9D, 8), pushQuarter, pool, stop}), 0, 2},
        {"unchanged sizes", Concat({play, branch(0x9D, -6), stop}), 1, 0},
        // Into the middle of a record: no action to reach; the offset is kept.
        {"into a record", Concat({branch(0x9D, 1), pushQuarter, pool}), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::CMovie movie;
        ASSERT_TRUE(Read(Swf({Tag(12, Concat({c.block, {0}}))}), movie));
        EXPECT_EQ(BranchTarget(Actions(movie), c.branch), c.target);
    }
    engine::CMovie movie;
    ASSERT_TRUE(Read(Swf({Tag(12, Concat({branch(0x9D, 1), pushQuarter, {0}}))}), movie));
    EXPECT_EQ(static_cast<const CActionIf&>(*Actions(movie)[0]).m_offset, 1);
}

TEST(SwfReaderActions, WaitsSkipTheActionsTheyCountedInTheFile) {
    // WaitForFrame 1 skipping the pool and Play; WaitForFrame2 skipping 5, past the End.
    const Bytes pool = {0x88, 0x04, 0x00, 0x01, 0x00, 'a', 0x00};
    engine::CMovie movie;
    ASSERT_TRUE(Read(
        Swf({Tag(
            12,
            Concat(
                {{0x8A, 3, 0, 1, 0, 2}, pool, {0x06, 0x07}, {0x8D, 1, 0, 5}, pool, {0x06, 0}}))}),
        movie));
    const ActionList& actions = Actions(movie);
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(static_cast<const CActionWaitForFrame&>(*actions[0]).m_skipCount, 1);  // Play
    EXPECT_EQ(static_cast<const CActionWaitForFrame2&>(*actions[3]).m_skipCount,
              4);  // one pool fewer
}

TEST(SwfReaderActions, ReadingGoesOnAfterTheLengthARecordDeclares) {
    // GotoFrame 5 with two bytes more than it needs, an unknown short action, Stop.
    engine::CMovie movie;
    ASSERT_TRUE(
        Read(Swf({Tag(12, {0x81, 0x04, 0x00, 0x05, 0x00, 0x07, 0x07, 0x3A, 0x07, 0x00})}), movie));
    const ActionList& actions = Actions(movie);
    ASSERT_EQ(actions.size(), 2u);
    const auto* go = dynamic_cast<const CActionGoToFrame*>(actions[0].get());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->m_frame, 5);
    EXPECT_EQ(actions[1]->m_code, kActionStop);
}

TEST(SwfReaderMovie, HeaderFramesAndTheTagsThatAreNotImported) {
    const Bytes shape = Tag(2, Concat({Word(9), NoRect(), {0, 0, 0, 0}}));
    const Bytes sound = Tag(14, Concat({Word(9), {0x2E}, DWord(0), {0xFF, 0xFB}}));
    const Bytes editText = Tag(37, Concat({Word(9), NoRect(), {0, 0}}));
    const Bytes label = Tag(43, {'s', 0});
    Bytes file =
        Swf({Tag(9, {1, 2, 3}), sound, editText, label, Tag(99, {1, 2, 3}), Tag(24, {}),
             Tag(1, {}, true), shape, Tag(5, Concat({Word(9), Word(4)})), ShowFrame(), shape},
            7);
    file.push_back(0xAB);  // past the header's length: ignored

    engine::CMovie movie;
    CSwfReader reader(movie, 50);
    ASSERT_TRUE(reader.ReadBytes(file.data(), file.size()));
    EXPECT_EQ(movie.m_width, 550);
    EXPECT_EQ(movie.m_height, 400);
    EXPECT_EQ(movie.m_frameRate, 12);
    EXPECT_EQ(movie.m_frameCount, 7);
    EXPECT_EQ(movie.m_bgRed, 1);
    EXPECT_EQ(movie.m_bgGreen, 2);
    EXPECT_EQ(movie.m_bgBlue, 3);
    // Sound, edit text, label, unknown and empty tags take no id and leave nothing.
    ASSERT_EQ(movie.m_shapes.size(), 2u);
    EXPECT_EQ(movie.m_shapes[0]->m_id, 50);
    EXPECT_EQ(movie.m_shapes[1]->m_id, 51);
    EXPECT_EQ(reader.NextId(), 52);
    EXPECT_TRUE(movie.m_texts.empty());
    EXPECT_TRUE(movie.m_sounds.empty());
    // Two ShowFrames; the definition after the last one opens no frame.
    ASSERT_EQ(movie.m_frames.size(), 2u);
    EXPECT_TRUE(movie.m_frames[0]->m_controlTags.empty());
    ASSERT_EQ(movie.m_frames[1]->m_removes.size(), 1u);
    // RemoveObject keeps the character id of the file.
    EXPECT_EQ(movie.m_frames[1]->m_removes[0]->m_characterId, 9);
    EXPECT_EQ(movie.m_frames[1]->m_removes[0]->m_depth, 4);

    // A frame script after the last ShowFrame is a frame of its own.
    engine::CMovie trailing;
    ASSERT_TRUE(Read(Swf({ShowFrame(), Tag(12, {0x07, 0x00})}), trailing));
    EXPECT_EQ(trailing.m_frames.size(), 2u);
}

TEST(SwfReaderMovie, StageSizeIsTheRectanglesExtentInWholePixels) {
    Bytes file = Swf({ShowFrame()});
    // A rectangle of 16-bit fields: x from -30 to 1000, y from 10 to 29.
    const Bytes rect = Bits().U(16, 5).S(-30, 16).S(1000, 16).S(10, 16).S(29, 16).Done();
    ASSERT_EQ(rect.size(), 9u);
    file.erase(file.begin() + 8, file.begin() + 18);  // the writer's 10-byte rectangle
    file.insert(file.begin() + 8, rect.begin(), rect.end());
    const Bytes length = DWord(static_cast<uint32_t>(file.size()));
    std::copy(length.begin(), length.end(), file.begin() + 4);
    engine::CMovie movie;
    ASSERT_TRUE(Read(file, movie));
    EXPECT_EQ(movie.m_width, 51);  // 1030 / 20
    EXPECT_EQ(movie.m_height, 0);  // 19 / 20
}

// Places character id at (x, y) twips.
std::unique_ptr<CPlaceObject> PlaceAt(int16_t id, int32_t x, int32_t y) {
    auto place = std::make_unique<CPlaceObject>();
    place->m_hasCharacter = 1;
    place->m_characterId = id;
    place->m_hasMatrix = 1;
    place->m_matrix.m_translateX = x;
    place->m_matrix.m_translateY = y;
    return place;
}

TEST(SwfReaderSprites, SpriteBoundsJoinWhatItsFramesPlace) {
    engine::CMovie movie;
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = 1;
    shape->m_bounds = {0, 200, 0, 100};
    shape->m_styles.m_records.push_back(std::make_unique<CShapeRecord>());
    movie.m_shapes.push_back(std::move(shape));
    auto text = std::make_unique<CDefineText>();
    text->m_id = 2;
    text->m_bounds = {-10, 30, -500, 5};
    movie.m_texts.push_back(std::move(text));
    auto bitmap = std::make_unique<CDefineBits>(2, 0);
    bitmap->m_id = 3;
    movie.m_bitmaps.push_back(std::move(bitmap));
    auto inner = std::make_unique<CSprite>();
    inner->m_id = 4;
    inner->m_frames.push_back(std::make_unique<CFrame>());
    inner->m_frames[0]->m_places.push_back(PlaceAt(1, 1000, 1000));
    movie.m_sprites.push_back(std::move(inner));
    auto empty = std::make_unique<CSprite>();
    empty->m_id = 5;
    movie.m_sprites.push_back(std::move(empty));
    auto outer = std::make_unique<CSprite>();
    outer->m_id = 6;
    for (int i = 0; i < 2; ++i) outer->m_frames.push_back(std::make_unique<CFrame>());
    outer->m_frames[0]->m_places.push_back(PlaceAt(1, 100, 50));
    outer->m_frames[0]->m_places.push_back(PlaceAt(3, -9000, -9000));  // bitmaps do not count
    outer->m_frames[1]->m_places.push_back(PlaceAt(2, -30, 0));
    outer->m_frames[1]->m_places.push_back(PlaceAt(4, 0, 0));
    outer->m_frames[1]->m_places.push_back(PlaceAt(5, 5000, 5000));  // an empty sprite: a point
    movie.m_sprites.push_back(std::move(outer));
    movie.m_frames.push_back(std::make_unique<CFrame>());
    movie.m_frames[0]->m_places.push_back(PlaceAt(6, 0, 0));

    engine::CMovie read;
    ASSERT_TRUE(Read(movie.WriteSwfToBytes(), read));
    ASSERT_EQ(read.m_sprites.size(), 3u);
    // Sprites come into the movie at their End, in the order the writer put them out.
    EXPECT_EQ(read.m_sprites[0]->m_bounds, (SwfRect{1000, 1200, 1000, 1100}));
    EXPECT_EQ(read.m_sprites[1]->m_bounds, (SwfRect{0, 0, 0, 0}));
    EXPECT_EQ(read.m_sprites[2]->m_bounds, (SwfRect{-40, 5000, -500, 5000}));
    EXPECT_EQ(read.m_sprites[2]->m_frameCount, 2);
}

TEST(SwfReaderBitmaps, JpegBytesSplitAtTheirMarkers) {
    struct Case {
        const char* what;
        Bytes jpeg, tables, image;
    };
    const Case cases[] = {
        {"tables and image",
         {0xFF, 0xD8, 1, 0xFF, 2, 0xFF, 0xD9, 0xFF, 0xD8, 3, 4, 0xFF, 0xD9},
         {1, 0xFF, 2},
         {3, 4}},
        {"image only, after an end/start pair",
         {0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 5, 0xFF, 0xD9, 0xFF, 0xD9},
         {},
         {0xFF, 0xD8, 5, 0xFF, 0xD9}},
        {"one whole JPEG: all tables", {0xFF, 0xD8, 6, 7, 0xFF, 0xD9}, {6, 7}, {}},
        {"marker pairs are not split",
         {0xFF, 0xD8, 0xFF, 0xFF, 0xD9, 8, 0xFF, 0xD9},
         {0xFF, 0xFF, 0xD9, 8},
         {}},
        {"no markers at all", {9, 10}, {}, {9, 10}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        Bytes tables, image;
        SplitJpeg(c.jpeg, tables, image);
        EXPECT_EQ(tables, c.tables) << c.what;
        EXPECT_EQ(image, c.image) << c.what;
    }
}

TEST(SwfReaderMovie, CompiledMovieReadsWithoutItsLabelsAndSounds) {
    const Bytes file = CompiledLikeMovie()->WriteSwfToBytes();
    engine::CMovie movie;
    CSwfReader reader(movie, 1);
    ASSERT_TRUE(reader.ReadBytes(file.data(), file.size()));
    EXPECT_EQ(movie.m_frames.size(), 24u);
    EXPECT_EQ(movie.m_bitmaps.size(), 1u);
    EXPECT_EQ(movie.m_shapes.size(), 2u);
    EXPECT_EQ(movie.m_fonts.size(), 1u);
    EXPECT_EQ(movie.m_texts.size(), 1u);
    EXPECT_EQ(movie.m_buttons.size(), 1u);
    EXPECT_TRUE(movie.m_sounds.empty());
    EXPECT_EQ(reader.NextId(), 7);                            // the sound took none
    EXPECT_TRUE(movie.m_frames[0]->m_controlTags.empty());    // label and sound start dropped
    EXPECT_EQ(movie.m_frames[23]->m_controlTags.size(), 1u);  // the final stop
}

}  // namespace
}  // namespace kino::swfimport::test
