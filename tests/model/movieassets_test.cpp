// Choosing the control panel and the preloader by name from their folders, and the
// control panel of old projects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assetfiles.h"
#include "model/movieassets.h"
#include "model/projectupgrade.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "platform/appsettings.h"

namespace kino::model {
namespace {

// Creates the panel and preloader folders and records them in the app settings under
// ControlPanelFolder and PreloaderFolder. It writes two panels and one preloader into them, so
// each name is looked up only in its own folder.
class MovieAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.Path("panels"));
        std::filesystem::create_directories(folder_.Path("loaders"));
        ASSERT_TRUE(platform::CAppSettings().WriteText("ControlPanelFolder", folder_.Path("panels")));
        ASSERT_TRUE(platform::CAppSettings().WriteText("PreloaderFolder", folder_.Path("loaders")));
        test::WriteGraphicFile(folder_.Path("panels/Blue Buttons.swf"),
                               {.name = "blue", .width = 1800, .height = 500});
        test::WriteGraphicFile(folder_.Path("panels/Silver Buttons.swf"), {.name = "silver"});
        test::WriteGraphicFile(folder_.Path("loaders/Bar.swf"),
                               {.name = "bar", .width = 8000, .height = 300});
    }

    test::AssetFolder folder_;
    CVFBData project_;
    std::vector<std::string> messages_;
    // Collects reported messages so each test can check that nothing, or exactly one failure, was
    // reported.
    CVFBData::MessageSink Sink() {
        return [this](const std::string& m) { messages_.push_back(m); };
    }
};

TEST_F(MovieAssetsTest, AChosenPanelIsImportedOnceAndNoneReleasesIt) {
    ChooseControlPanel(project_, "Blue Buttons", Sink());
    EXPECT_EQ(project_.m_controlPanelName, "Blue Buttons");
    const int32_t id = project_.m_controlPanel.m_charId;
    ASSERT_NE(id, -1);
    EXPECT_EQ(project_.m_controlPanel.m_fileName, "blue");
    EXPECT_EQ(project_.m_controlPanel.m_width, 1800);
    EXPECT_EQ(project_.m_controlPanel.m_height, 500);

    // The same name again reads nothing.
    const int32_t counter = project_.m_manager.GetNextCharacterId();
    // Choosing the name already chosen leaves the id counter, the imported list and the char id as
    // they were.
    ChooseControlPanel(project_, "Blue Buttons", Sink());
    EXPECT_EQ(project_.m_manager.GetNextCharacterId(), counter);
    EXPECT_EQ(project_.m_importedMovies.size(), 1u);
    EXPECT_EQ(project_.m_controlPanel.m_charId, id);

    // A different panel is imported as a new definition with a new id, and the first stays in
    // m_importedMovies.
    ChooseControlPanel(project_, "Silver Buttons", Sink());
    EXPECT_NE(project_.m_controlPanel.m_charId, id);
    EXPECT_EQ(project_.m_controlPanel.m_fileName, "silver");
    EXPECT_EQ(project_.m_importedMovies.size(), 2u);

    ChooseControlPanel(project_, "", Sink());
    EXPECT_EQ(project_.m_controlPanelName, "");
    EXPECT_EQ(project_.m_controlPanel.m_charId, -1);
    // Imported definitions stay with the project.
    EXPECT_EQ(project_.m_importedMovies.size(), 2u);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MovieAssetsTest, PreloadersComeFromTheirOwnFolderAndAMissingFileIsReported) {
    ChoosePreloader(project_, "Bar", Sink());
    EXPECT_EQ(project_.m_preloaderName, "Bar");
    EXPECT_NE(project_.m_preloader.m_charId, -1);
    EXPECT_EQ(project_.m_preloader.m_width, 8000);
    EXPECT_EQ(project_.m_preloader.m_height, 300);

    // A panel's name is not a preloader's.
    ChoosePreloader(project_, "Blue Buttons", Sink());
    EXPECT_EQ(project_.m_preloaderName, "Blue Buttons");
    EXPECT_EQ(project_.m_preloader.m_charId, -1);
    EXPECT_EQ(messages_, std::vector<std::string>{kImportFailedMessage});
}

TEST_F(MovieAssetsTest, AnOldProjectsPanelIsImportedByItsButtonStyle) {
    // UpgradeOldProject maps style 1 to Blue Buttons, 2 to Silver Buttons and 0 to Black Buttons,
    // importing the panel when that file is in the folder.
    for (int32_t style : {1, 2, 0}) {
        SCOPED_TRACE(style);
        CVFBData old;
        old.AppendScene(std::make_unique<CVFBFrame>());
        old.m_legacyControlPanel = 1;
        old.m_legacyControlPanelStyle = style;
        UpgradeOldProject(old);
        if (style == 0) {
            // There is no "Black Buttons" in this folder.
            EXPECT_EQ(old.m_controlPanelName, "Black Buttons");
            EXPECT_EQ(old.m_controlPanel.m_charId, -1);
            continue;
        }
        EXPECT_EQ(old.m_controlPanelName, style == 1 ? "Blue Buttons" : "Silver Buttons");
        EXPECT_NE(old.m_controlPanel.m_charId, -1);
        EXPECT_EQ(old.m_controlPanel.m_fileName, style == 1 ? "blue" : "silver");
        ASSERT_EQ(old.m_importedMovies.size(), 1u);
    }
    // With m_legacyControlPanel at 0, the upgrade chooses no panel and imports nothing.
    CVFBData off;
    off.AppendScene(std::make_unique<CVFBFrame>());
    off.m_legacyControlPanel = 0;
    UpgradeOldProject(off);
    EXPECT_EQ(off.m_controlPanelName, "");
    EXPECT_TRUE(off.m_importedMovies.empty());
}

}  // namespace
}  // namespace kino::model
