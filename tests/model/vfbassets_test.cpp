// Binding media files to the project: the background picture, graphic and sound, and
// releasing an asset when nothing uses it any more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assetfiles.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "platform/files.h"

namespace kino::model {
namespace {

using test::AssetFolder;

// Each test starts with a project of one empty scene and a folder holding two pictures and two
// sounds. The helpers below add and delete scene objects by asset id, so the tests can check when
// the libraries keep or drop an asset.
class AssetOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WritePictureFile(folder_.Path("sun.jpg"));
        test::WritePictureFile(folder_.Path("moon.jpg"));
        test::WriteSoundFile(folder_.Path("theme.wav"));
        test::WriteSoundFile(folder_.Path("rain.wav"));
        // Scene 0 must exist before AddObject or DeleteObject runs, because both reach the objects
        // through GetScene(0).
        project_.AppendScene(std::make_unique<CVFBFrame>());
    }

    engine::CImageLibrary& Images() { return project_.m_manager.GetImageLibrary(); }
    engine::CAudioLibrary& Sounds() { return project_.m_manager.GetAudioLibrary(); }

    // A scene object showing the picture or playing the sound of that id.
    CVFBObject& AddObject(std::unique_ptr<CVFBObject> object, int32_t id) {
        // The id is set before the move, so the reference returned below already carries it.
        object->m_charId = id;
        auto& objects = project_.GetScene(0)->m_objects;
        objects.push_back(std::move(object));
        // The reference stays valid only while the scene's vector still owns the object.
        return *objects.back();
    }
    void DeleteObject(int index) {
        auto& objects = project_.GetScene(0)->m_objects;
        // The id is read before erase, because erasing destroys the object. ReleaseAssetId then
        // runs once the object no longer counts as a user. In the test below, two objects share id
        // 31: the first delete keeps the picture and the second drops it.
        const int32_t id = objects[static_cast<size_t>(index)]->m_charId;
        objects.erase(objects.begin() + index);
        project_.ReleaseAssetId(id);
    }

    AssetFolder folder_;
    CVFBData project_;
};

TEST_F(AssetOperationsTest, SettingsOfMissingFilesReturnFalseAndChangeNothing) {
    const std::string missing = folder_.Path("nothing.jpg");
    // The counter is recorded to show that a failed setting takes no ids.
    const int32_t counter = project_.m_manager.GetNextCharacterId();
    EXPECT_FALSE(project_.SetBackgroundImage(missing));
    EXPECT_FALSE(project_.SetBackgroundGraphic(missing));
    EXPECT_FALSE(project_.SetBackgroundSound(missing));
    // A folder is not a file.
    EXPECT_FALSE(project_.SetBackgroundImage(folder_.Dir().string()));
    EXPECT_EQ(project_.m_manager.GetNextCharacterId(), counter);
    // The kind stays 0 and both ids stay -1, as in a project with no background set.
    EXPECT_EQ(project_.m_bgKind, 0);
    EXPECT_EQ(project_.m_bgImage.m_charId, -1);
    EXPECT_EQ(project_.m_bgAudio.m_charId, -1);
}

TEST_F(AssetOperationsTest, ABackgroundPictureTakesTwoIdsAndSharesAPictureASceneShows) {
    // With the counter at 10, the picture takes ids 10 and 11, and the background refers to the
    // second one, 11.
    project_.m_manager.SetNextCharacterId(10);
    ASSERT_TRUE(project_.SetBackgroundImage(folder_.Path("sun.jpg")));
    EXPECT_EQ(project_.m_bgImage.m_charId, 11);
    EXPECT_EQ(project_.m_bgImageName, "sun.jpg");
    EXPECT_EQ(project_.m_bgKind, 1);
    EXPECT_EQ(Images().GetCount(), 1);
    // The library measures the file on adding it, and 64 is the width that WritePictureFile gives.
    EXPECT_EQ(Images().GetPixelWidth(11), 64);

    // moon.jpg is shown by a scene object already: its picture is used, not a copy.
    ASSERT_EQ(Images().AddImage(folder_.Path("moon.jpg"), 21), 21);
    AddObject(std::make_unique<CVFBBitmapObject>(), 21);
    ASSERT_TRUE(project_.SetBackgroundImage(folder_.Path("moon.jpg")));
    EXPECT_EQ(project_.m_bgImage.m_charId, 21);
    EXPECT_EQ(project_.m_bgImageName, "moon.jpg");
    // sun.jpg is used by nothing now.
    EXPECT_EQ(Images().FindImage(11), nullptr);
    EXPECT_EQ(Images().GetCount(), 1);
}

TEST_F(AssetOperationsTest, APictureThatCannotBeAddedLeavesThePreviousBackground) {
    ASSERT_TRUE(project_.SetBackgroundImage(folder_.Path("sun.jpg")));
    const int32_t sun = project_.m_bgImage.m_charId;
    // 100 identical bytes do not decode as a picture, so adding broken.jpg fails after the file
    // has been read.
    std::vector<uint8_t> notAPicture(100, 0x11);
    ASSERT_EQ(platform::WriteFileAtomically(folder_.Path("broken.jpg"), notAPicture),
              platform::FileErrorKind::None);
    EXPECT_FALSE(project_.SetBackgroundImage(folder_.Path("broken.jpg")));
    // The failure leaves the id, name and library entry of sun exactly as they were.
    EXPECT_EQ(project_.m_bgImage.m_charId, sun);
    EXPECT_EQ(project_.m_bgImageName, "sun.jpg");
    EXPECT_NE(Images().FindImage(sun), nullptr);
}

TEST_F(AssetOperationsTest, APictureStaysWhileAnObjectOrTheBackgroundShowsIt) {
    ASSERT_EQ(Images().AddImage(folder_.Path("sun.jpg"), 31), 31);
    AddObject(std::make_unique<CVFBBitmapObject>(), 31);
    AddObject(std::make_unique<CVFBBitmapObject>(), 31);
    DeleteObject(0);
    EXPECT_NE(Images().FindImage(31), nullptr);
    DeleteObject(0);
    EXPECT_EQ(Images().FindImage(31), nullptr);

    // The background counts as a user too. Deleting the only object that shows moon keeps the
    // picture, because the background still shows it.
    ASSERT_TRUE(project_.SetBackgroundImage(folder_.Path("moon.jpg")));
    const int32_t moon = project_.m_bgImage.m_charId;
    AddObject(std::make_unique<CVFBBitmapObject>(), moon);
    DeleteObject(0);
    EXPECT_NE(Images().FindImage(moon), nullptr);
    // Only the low 16 bits of an id name the asset.
    EXPECT_FALSE(project_.ReleaseAssetId(moon + 0x10000));
}

TEST_F(AssetOperationsTest, ReplacedBackgroundSoundsStayAndClearedOnesGoWhenUnused) {
    ASSERT_TRUE(project_.SetBackgroundSound(folder_.Path("theme.wav")));
    const int32_t theme = project_.m_bgAudio.m_charId;
    ASSERT_NE(theme, -1);
    EXPECT_EQ(project_.m_bgAudio.m_fileName, "theme.wav");
    // The loop setting goes both to the project field and to the library entry of the current
    // background sound.
    project_.SetBackgroundSoundLoop(1);
    EXPECT_EQ(project_.m_loopBgAudio, 1);
    EXPECT_EQ(Sounds().FindAudio(theme)->m_loop, 1);

    // Replacing the background sound adds rain under a new id but keeps theme, so the library
    // holds 2 sounds.
    ASSERT_TRUE(project_.SetBackgroundSound(folder_.Path("rain.wav")));
    const int32_t rain = project_.m_bgAudio.m_charId;
    EXPECT_NE(rain, theme);
    EXPECT_NE(Sounds().FindAudio(theme), nullptr);
    EXPECT_EQ(Sounds().GetCount(), 2);

    // A scene plays the rain too: clearing the background keeps it.
    AddObject(std::make_unique<CVFBAudioObject>(), rain);
    // Both legacy fields are filled only to show that ClearBackgroundSound resets them as well.
    project_.m_legacyId1 = 5;
    project_.m_legacyName1 = "old.wav";
    project_.ClearBackgroundSound();
    EXPECT_EQ(project_.m_bgAudio.m_charId, -1);
    EXPECT_EQ(project_.m_bgAudio.m_fileName, "");
    EXPECT_EQ(project_.m_legacyId1, -1);
    EXPECT_EQ(project_.m_legacyName1, "");
    EXPECT_NE(Sounds().FindAudio(rain), nullptr);

    // The library already holds theme.wav, so setting it again reuses the old id instead of adding
    // a third sound. With no scene object playing it, the next clear removes it.
    ASSERT_TRUE(project_.SetBackgroundSound(folder_.Path("theme.wav")));
    EXPECT_EQ(project_.m_bgAudio.m_charId, theme);  // stored already under that name
    project_.ClearBackgroundSound();
    EXPECT_EQ(Sounds().FindAudio(theme), nullptr);
}

TEST_F(AssetOperationsTest, ABackgroundGraphicIsImportedAndAFailedOneLeavesNone) {
    test::WriteGraphicFile(folder_.Path("clouds.swf"), {.name = "clouds", .width = 8000, .height = 6000});
    ASSERT_TRUE(project_.SetBackgroundGraphic(folder_.Path("clouds.swf")));
    EXPECT_NE(project_.m_bgGraphic.m_charId, -1);
    // The name comes from the graphic's own data, "clouds", not from the file name clouds.swf.
    EXPECT_EQ(project_.m_bgGraphic.m_fileName, "clouds");
    EXPECT_EQ(project_.m_bgGraphic.m_width, 8000);
    EXPECT_EQ(project_.m_bgGraphic.m_height, 6000);

    test::WriteGraphicFile(folder_.Path("bad.swf"), {.placements = 1});
    std::vector<std::string> messages;
    // The failed import is reported once through the callback, yet the call still returns true.
    // The background graphic is reset to id -1 and an empty name.
    ASSERT_TRUE(project_.SetBackgroundGraphic(folder_.Path("bad.swf"),
                                              [&](const std::string& m) { messages.push_back(m); }));
    EXPECT_EQ(project_.m_bgGraphic.m_charId, -1);
    EXPECT_EQ(project_.m_bgGraphic.m_fileName, "");
    EXPECT_EQ(messages.size(), 1u);
    // The definitions of the first graphic stay with the project.
    EXPECT_EQ(project_.m_importedMovies.size(), 1u);
}

}  // namespace
}  // namespace kino::model
