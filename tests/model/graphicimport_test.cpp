// Importing graphics from SWF files: the layout, the size, reuse by instance name, the
// kept definitions and the id counter.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assetfiles.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "platform/files.h"

namespace kino::model {
namespace {

using test::AssetFolder;
using test::GraphicFile;

// Each test imports files from an asset folder into one project. Ids, kept movies and messages
// therefore build up across imports within a test.
class GraphicImportTest : public ::testing::Test {
protected:
    int32_t Import(const std::string& file) {
        name_.clear();
        // These are reset before each call so the checks see only what ImportGraphic wrote. A -7
        // left in a size means it was not set.
        width_ = height_ = -7;
        // Messages reach the callback and collect in messages_ until a test clears them.
        return project_.ImportGraphic(folder_.Path(file), name_, width_, height_,
                                      [this](const std::string& m) { messages_.push_back(m); });
    }

    AssetFolder folder_;
    CVFBData project_;
    std::string name_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<std::string> messages_;
};

// Returns the ids of every shape and sprite definition a kept movie holds.
std::set<int> DefinitionIds(const engine::CMovie& movie) {
    std::set<int> ids;
    for (const auto& s : movie.m_shapes) ids.insert(s->m_id);
    for (const auto& s : movie.m_sprites) ids.insert(s->m_id);
    return ids;
}

TEST_F(GraphicImportTest, TheNamedSpriteIsTheGraphicAndTheOtherShapeGivesItsSize) {
    // Both placement orders are imported into the same project, so the second import takes ids
    // after the first's.
    for (bool namedFirst : {false, true}) {
        SCOPED_TRACE(namedFirst);
        const std::string file = namedFirst ? "first.swf" : "second.swf";
        test::WriteGraphicFile(folder_.Path(file),
                               {.name = file, .width = 2400, .height = 900, .namedFirst = namedFirst});
        const int32_t first = project_.m_manager.GetNextCharacterId();
        const int32_t id = Import(file);
        // Definitions come in the order of first use: the size shape, the sprite's
        // shape, the sprite; or, with the sprite placed first, the size shape last.
        EXPECT_EQ(id, first + (namedFirst ? 1 : 2));
        EXPECT_EQ(name_, file);
        EXPECT_EQ(width_, 2400);
        EXPECT_EQ(height_, 900);
        // The kept movie holds only definitions: no frames, the one sprite under the returned id,
        // and two shapes.
        const engine::CMovie& kept = *project_.m_importedMovies.back();
        EXPECT_TRUE(kept.m_frames.empty());
        ASSERT_EQ(kept.m_sprites.size(), 1u);
        EXPECT_EQ(kept.m_sprites[0]->m_id, id);
        EXPECT_EQ(kept.m_shapes.size(), 2u);
    }
    EXPECT_EQ(project_.m_importedMovies.size(), 2u);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(GraphicImportTest, TenDefinitionsFromFiftyTakeFiftyToFiftyNineAndTheNextIdIsSixtyOne) {
    const GraphicFile graphic{.extraShapes = 7};
    ASSERT_EQ(test::DefinitionCount(graphic), 10);
    test::WriteGraphicFile(folder_.Path("ten.swf"), graphic);
    // Worked numbers: the ten definitions take ids 50 to 59, the graphic's sprite gets 52, and the
    // counter ends at 61, eleven past the start.
    project_.m_manager.SetNextCharacterId(50);
    EXPECT_EQ(Import("ten.swf"), 52);
    ASSERT_EQ(project_.m_importedMovies.size(), 1u);
    std::set<int> expected;
    for (int id = 50; id <= 59; ++id) expected.insert(id);
    EXPECT_EQ(DefinitionIds(*project_.m_importedMovies[0]), expected);
    EXPECT_EQ(project_.m_manager.GetNextCharacterId(), 61);
}

TEST_F(GraphicImportTest, AGraphicAlreadyInASceneIsNotImportedAgain) {
    test::WriteGraphicFile(folder_.Path("star.swf"), {.name = "star"});
    const int32_t id = Import("star.swf");
    ASSERT_NE(id, -1);
    auto object = std::make_unique<CVFBSpriteObject>();
    object->m_charId = id;
    object->m_fileName = name_;
    auto scene = std::make_unique<CVFBFrame>();
    scene->m_objects.push_back(std::move(object));
    // The scene holds a sprite object with the returned id and the graphic's name, which the
    // second import finds.
    project_.AppendScene(std::move(scene));

    const int32_t counter = project_.m_manager.GetNextCharacterId();
    EXPECT_EQ(Import("star.swf"), id);
    EXPECT_EQ(name_, "star");
    EXPECT_EQ(project_.m_importedMovies.size(), 1u);
    // The second read took its ids all the same.
    EXPECT_EQ(project_.m_manager.GetNextCharacterId(), counter + 4);
}

TEST_F(GraphicImportTest, TheBackgroundGraphicsNameLendsItsIdOnlyWhileItHasOne) {
    test::WriteGraphicFile(folder_.Path("sky.swf"), {.name = "Sky"});
    // A background name equal to the graphic's name lends its id 400, and no movie is kept.
    project_.m_bgGraphicName = "Sky";
    project_.m_bgGraphic.m_charId = 400;
    EXPECT_EQ(Import("sky.swf"), 400);
    EXPECT_TRUE(project_.m_importedMovies.empty());

    // A background graphic that was just cleared has no id to give: the file is kept.
    project_.m_bgGraphic.m_charId = -1;
    const int32_t id = Import("sky.swf");
    EXPECT_NE(id, -1);
    EXPECT_EQ(project_.m_importedMovies.size(), 1u);
}

TEST_F(GraphicImportTest, FilesNotInTheLayoutAreRefusedWithTheMessageAndOnlyTheCounterMoves) {
    test::WriteGraphicFile(folder_.Path("one.swf"), {.placements = 1});
    test::WriteGraphicFile(folder_.Path("unnamed.swf"), {.name = ""});
    // 64 bytes that do not form a SWF file.
    std::vector<uint8_t> garbage(64, 0x5A);
    ASSERT_EQ(platform::WriteFileAtomically(folder_.Path("garbage.swf"), garbage),
              platform::FileErrorKind::None);
    // A missing file is refused with the same single message as the malformed ones.
    for (const char* file : {"one.swf", "unnamed.swf", "garbage.swf", "missing.swf"}) {
        SCOPED_TRACE(file);
        messages_.clear();
        const int32_t counter = project_.m_manager.GetNextCharacterId();
        EXPECT_EQ(Import(file), -1);
        EXPECT_EQ(messages_, std::vector<std::string>{
                                 "This SWF file is not in the proper Vantri structure.  Can not import."});
        EXPECT_TRUE(project_.m_importedMovies.empty());
        EXPECT_EQ(name_, "");
        // Every refused import, even of a missing file, still moves the id counter forward.
        EXPECT_GT(project_.m_manager.GetNextCharacterId(), counter);
    }
}

}  // namespace
}  // namespace kino::model
