/*
 * Checks the reader's view of a movie, meaning the import-side parse of SWF bytes, against one
 * small movie built here with ids far from 1. DescribeReadMovie gives the text view, and
 * ReadSwfMovie with ReadMovieInfo gives the JSON view. `kinorama dump` appends the text view after
 * its tag listing. The refused inputs are a changed signature, a truncated file, a too-short
 * header length and no bytes at all. Each gives one line of text and a null movie.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/readerview.h"
#include "engine/movie.h"
#include "swf/action.h"
#include "swf/ctdoaction.h"
#include "swf/fillstyle.h"
#include "swf/placeobject.h"
#include "swf/removeobject.h"
#include "swf/shaperecord.h"

using namespace kino::swf;
using kino::cli::DescribeReadMovie;
using kino::cli::ReadMovieInfo;
using kino::cli::ReadSwfMovie;
using kino::engine::CMovie;
using Bytes = std::vector<uint8_t>;

namespace {

// Plain substring test on the raw bytes of text.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Outcome {
    int status;
    std::string out, err;
};

// argv points into args, which lives until the call returns; both streams are captured only around
// the run.
Outcome RunCommand(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = kino::cli::Run(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    return {status, std::move(out), testing::internal::GetCapturedStderr()};
}

// A 400 x 200 twip rectangle filled with bitmapId, or with red when there is none.
std::unique_ptr<CDefineShape> Rectangle(int16_t id, int16_t bitmapId) {
    // Bounds are given as x min, x max, y min, y max, which the view shows as x 0..400 y 0..200.
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = id;
    shape->m_bounds = {0, 400, 0, 200};
    auto fill = std::make_unique<CFillStyle>(0xFF0000FFu);
    // A non-negative id turns the solid fill into a clipped bitmap fill on that id; the view then
    // lists the bitmap under bitmap fills.
    if (bitmapId >= 0) {
        fill->m_type = kFillClippedBitmap;
        fill->m_bitmapId = bitmapId;
    }
    shape->m_styles.m_fillStyles.push_back(std::move(fill));
    // The style change selects fill 1, and four straight edges trace the rectangle. Their offsets
    // sum to 0, so the outline closes. A final end record makes the six records the view reports.
    auto start = std::make_unique<CStyleChangeRecord>();
    start->m_hasFillStyle0 = 1;
    start->m_fillStyle0 = 1;
    shape->m_styles.m_records.push_back(std::move(start));
    for (auto [dx, dy] : {std::pair{400, 0}, {0, 200}, {-400, 0}, {0, -200}})
        shape->m_styles.m_records.push_back(std::make_unique<CStraightEdgeRecord>(dx, dy));
    shape->m_styles.m_records.push_back(std::make_unique<CShapeRecord>());
    return shape;
}

std::unique_ptr<CPlaceObject> Place(int16_t depth, int16_t character) {
    auto place = std::make_unique<CPlaceObject>();
    place->m_depth = depth;
    place->m_hasCharacter = 1;
    place->m_characterId = character;
    // The matrix flag is set, but the matrix keeps its default values, which the view shows as
    // translate 0 0.
    place->m_hasMatrix = 1;
    return place;
}

// Ids far from 1 in the model: the reader numbers the characters anew, in the order the
// writer puts the definitions out (bitmap 40, shape 30, button 60, sprite 50, shape 31).
Bytes SmallMovie() {
    CMovie movie;
    movie.m_bgRed = 0x10;
    movie.m_bgGreen = 0x20;
    movie.m_bgBlue = 0x30;

    // A 2 x 2 lossless bitmap in format 5: 4 pixels at 4 bytes each is the 16 bytes of pixels the
    // view reports.
    auto bitmap = std::make_unique<CDefineBits>(uint8_t{2}, 1);
    bitmap->m_id = 40;
    bitmap->m_format = 5;
    bitmap->m_width = 2;
    bitmap->m_height = 2;
    bitmap->m_data.assign(16, 0x7F);
    movie.m_bitmaps.push_back(std::move(bitmap));
    movie.m_shapes.push_back(Rectangle(30, 40));
    movie.m_shapes.push_back(Rectangle(31, -1));

    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = 50;
    sprite->m_frames.push_back(std::make_unique<CFrame>());
    sprite->m_frames.back()->m_places.push_back(Place(1, 30));
    movie.m_sprites.push_back(std::move(sprite));

    auto button = std::make_unique<CDefineButton>();
    button->m_id = 60;
    button->m_version = 2;
    // This record references shape 31, which the reader numbers 4, at layer 2; the view shows it
    // with the up, over and hit states.
    button->m_records.push_back(std::make_unique<CButtonRecord>(int16_t{31}, int16_t{2}, true, false, true, true));
    ActionList actions;
    actions.push_back(std::make_unique<CActionGetUrl>("http://example.com/", "_blank"));
    // Condition 8 holding one GetURL action; the view prints it as 0x0008 (1 actions).
    button->m_conditions.push_back(std::make_unique<CActionCondition>(int16_t{8}, std::move(actions)));
    movie.m_buttons.push_back(std::move(button));

    auto first = std::make_unique<CFrame>();
    auto logo = Place(5, 50);
    logo->m_matrix.m_hasScale = 1;
    // Scale is 16.16 fixed point: 0x20000 is 2 and 0x8000 is 0.5. The text shows them as scale 2
    // 0.5, and the JSON as 131072 and 32768.
    logo->m_matrix.m_scaleX = 0x20000;
    logo->m_matrix.m_scaleY = 0x8000;
    logo->m_matrix.m_translateX = 100;
    logo->m_matrix.m_translateY = -40;
    logo->m_hasCxform = 1;
    logo->m_cxform.m_hasMult = 1;
    // An alpha multiplier of 128 out of 256 is 0.5 in the text view; the untouched colour
    // multipliers show as 1, or 256 in JSON.
    logo->m_cxform.m_multA = 128;
    logo->m_hasName = 1;
    logo->m_name = "logo";
    logo->m_hasRatio = 1;
    logo->m_ratio = 7;
    logo->m_hasClipDepth = 1;
    logo->m_clipDepth = 9;
    first->m_places.push_back(std::move(logo));
    first->m_places.push_back(Place(6, 60));
    movie.m_frames.push_back(std::move(first));

    auto second = std::make_unique<CFrame>();
    // Removes what frame 1 placed at depth 5; the view shows it as RemoveObject2 depth 5.
    second->m_removes.push_back(std::make_unique<CRemoveObject>(int16_t{5}, 2, int16_t{0}));
    ActionList stop;
    stop.push_back(CreateAction(kActionStop));
    second->m_controlTags.push_back(std::make_unique<CCTDoAction>(std::move(stop)));
    movie.m_frames.push_back(std::move(second));
    return movie.WriteSwfToBytes();
}

}  // namespace

TEST(ReaderView, ShowsEveryCharacterWithItsNewIdAndEachFramesRecords) {
    // The whole text is compared exactly. In writer order, ids 40, 30, 50, 31 and 60 become 1 to
    // 5, and every reference uses the new ids: shape 2 fills with bitmap 1, and the sprite places
    // 2. SmallMovie sets no size or frame rate, so 400 x 300 px and 12 fps come from CMovie's own
    // values.
    const std::string text = DescribeReadMovie(SmallMovie());
    EXPECT_EQ(text,
              "read for import: 400 x 300 px, 12 fps, frame count 2, background #102030\n"
              "characters:\n"
              "    1 bitmap: DefineBitsLossless2, format 5, 2 x 2 px, 16 bytes of pixels\n"
              "    2 shape: version 3, bounds x 0..400 y 0..200, 1 fills, 0 lines, 6 records, bitmap fills [1]\n"
              "    3 sprite: 1 frames (header 1), bounds x 0..400 y 0..200\n"
              "        frame 1:\n"
              "            PlaceObject2 depth 1: character 2, matrix (translate 0 0)\n"
              "    4 shape: version 3, bounds x 0..400 y 0..200, 1 fills, 0 lines, 6 records\n"
              "    5 button: DefineButton2, 1 records, conditions [0x0008 (1 actions)]\n"
              "        record: states [up over hit], character 4, layer 2, matrix (translate 0 0), "
              "cxform with alpha (none)\n"
              "frames:\n"
              "    frame 1:\n"
              "        PlaceObject2 depth 5: character 3, matrix (scale 2 0.5; translate 100 -40), "
              "cxform with alpha (mult 1 1 1 0.5), name \"logo\", ratio 7, clip depth 9\n"
              "        PlaceObject2 depth 6: character 5, matrix (translate 0 0)\n"
              "    frame 2:\n"
              "        RemoveObject2 depth 5\n"
              "        DoAction: 1 actions\n");
}

TEST(ReaderView, JsonGivesTheSameMovieWithDefaultsFilledIn) {
    // A null pointer here would mean the reader refused the bytes.
    const auto movie = ReadSwfMovie(SmallMovie());
    ASSERT_NE(movie, nullptr);
    const std::string json = ReadMovieInfo(*movie).ToJson();
    // The sprite carries its own frames; the placement's matrix gives every term, those
    // its record leaves out at their identity values, and the colour transform its add
    // terms at 0.
    for (const char* part : {
             "\"id\": 3,\n      \"kind\": \"sprite\",\n      \"frameCount\": 1,",
             "\"version\": 2,\n          \"depth\": 5,\n          \"move\": false,\n          \"character\": 3,\n"
             "          \"matrix\": {\n            \"scaleX\": 131072,\n            \"scaleY\": 32768,\n"
             "            \"rotateSkew0\": 0,\n            \"rotateSkew1\": 0,\n            \"translateX\": 100,\n"
             "            \"translateY\": -40\n          },",
             "\"mult\": [\n              256,\n              256,\n              256,\n              128\n",
             "\"add\": [\n              0,\n              0,\n              0,\n              0\n",
             "\"name\": \"logo\",\n          \"ratio\": 7,\n          \"clipDepth\": 9\n",
             "\"bitmapFills\": [\n        1\n      ]",
             "\"background\": \"#102030\"",
         })
        EXPECT_TRUE(Has(json, part)) << part << "\n--- in ---\n" << json;
}

TEST(ReaderView, SaysInOneLineWhenTheReaderRefusesTheFile) {
    const Bytes good = SmallMovie();
    Bytes compressed = good;
    compressed[0] = 'C';  // the import takes uncompressed files only
    // Dropping the last 3 bytes cuts the end of the tag stream.
    const Bytes truncated(good.begin(), good.end() - 3);
    Bytes shortLength = good;
    // Bytes 4 to 7 hold the little-endian file length; here it becomes 20.
    shortLength[4] = 20;  // a header length of 20 bytes or less
    shortLength[5] = shortLength[6] = shortLength[7] = 0;
    // Bytes{} also checks that empty input is refused rather than read past its end.
    for (const Bytes& file : {compressed, truncated, shortLength, Bytes{}}) {
        EXPECT_EQ(DescribeReadMovie(file),
                  "read for import: refused, the import would take nothing from this file\n");
        EXPECT_EQ(ReadSwfMovie(file), nullptr);
    }
}

// `kinorama dump` keeps its exit status whatever the reader says; `dump --json` is for
// scripts, so a file the reader refuses is an error there, with nothing on stdout.
TEST(ReaderView, DumpCommandAddsTheReadersViewAndJsonStandsAlone) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kinorama-readerview-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string good = (dir / "good.swf").string(), refused = (dir / "refused.swf").string();
    Bytes bytes = SmallMovie();
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    // A C signature marks the file as compressed: the reader refuses it, but the dump still lists
    // its header.
    bytes[0] = 'C';
    std::ofstream(refused, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));

    const Outcome dump = RunCommand({"kinorama", "dump", good});
    EXPECT_EQ(dump.status, 0);
    // The tag listing's summary line must come before the reader's view in the plain dump.
    const size_t tags = dump.out.find("tags, 2 frames shown\n");
    const size_t view = dump.out.find("read for import: 400 x 300 px");
    EXPECT_NE(tags, std::string::npos) << dump.out;
    EXPECT_NE(view, std::string::npos) << dump.out;
    EXPECT_LT(tags, view) << "the tags come first";

    // --json is accepted either before or after the file name.
    for (const auto& args : {std::vector<std::string>{"kinorama", "dump", "--json", good},
                             std::vector<std::string>{"kinorama", "dump", good, "--json"}}) {
        const Outcome json = RunCommand(args);
        EXPECT_EQ(json.status, 0);
        // Stdout is exactly the JSON view, with no tag listing around it.
        EXPECT_EQ(json.out, ReadMovieInfo(*ReadSwfMovie(SmallMovie())).ToJson());
    }

    const Outcome refusedDump = RunCommand({"kinorama", "dump", refused});
    // A refused file leaves the plain dump's status at 0; only the view line changes.
    EXPECT_EQ(refusedDump.status, 0);
    EXPECT_TRUE(Has(refusedDump.out, "signature CWS")) << refusedDump.out;
    EXPECT_TRUE(Has(refusedDump.out, "read for import: refused")) << refusedDump.out;

    const Outcome refusedJson = RunCommand({"kinorama", "dump", "--json", refused});
    EXPECT_EQ(refusedJson.status, 1);
    EXPECT_EQ(refusedJson.out, "");
    EXPECT_TRUE(Has(refusedJson.err, "cannot be read for import")) << refusedJson.err;
    // EXPECT failures do not stop the test, so the folder is removed unless an earlier step threw.
    fs::remove_all(dir);
}
