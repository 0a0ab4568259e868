// The Options page of the movie: the preloader and control panel lists read from their
// folders, choosing and typing, and its values stored through the session as one step.

#include "editing/optionspage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/appsettings.h"
#include "platform/programfolders.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

using Names = std::vector<std::string>;

// Points the settings' folders at the preloaders and control panels the build ships.
void UseShippedFolders() {
    // Both folders sit under the build's data folder. The values go into the stored settings, so a
    // COptionsPage made after this call lists the shipped files.
    const std::string data = platform::BuildDataFolder();
    platform::CAppSettings().WriteText("PreloaderFolder", data + "/Preloaders");
    platform::CAppSettings().WriteText("ControlPanelFolder", data + "/ControlPanels");
}

// Only files with an swf extension, in any case, are listed. Each is shown without its extension,
// sorted by name after "None". The text file, the file with no extension, the .bak file and the
// folder named Folder.swf are all left out.
TEST(OptionsPageTest, ListsHoldNoneThenTheSwfFilesOfTheFolderByName) {
    model::test::AssetFolder folder;
    for (const char* name : {"Zig.swf", "Arrows.SWF", "notes.txt", "Plain", "B.swf.bak"})
        std::ofstream(folder.Path(name)) << "x";
    std::filesystem::create_directory(folder.Path("Folder.swf"));
    EXPECT_EQ(COptionsPage::ListMovies(folder.Dir().string()), (Names{"None", "Arrows", "Zig"}));
    // A folder that does not exist still yields the "None" entry.
    EXPECT_EQ(COptionsPage::ListMovies(folder.Path("missing")), (Names{"None"}));
}

TEST(OptionsPageTest, TheShippedPreloadersAndControlPanelsAreOffered) {
    model::test::AssetFolder settings;
    UseShippedFolders();
    const COptionsPage page;
    // Both lists start with "None", so index 0 means no preloader or control panel is chosen.
    EXPECT_EQ(page.Preloaders(), (Names{"None", "Loading Bar", "Progress Dots"}));
    EXPECT_EQ(page.ControlPanels(), (Names{"None", "Black Buttons", "Blue Buttons", "Silver Buttons"}));
    EXPECT_EQ(page.PreloaderIndex(), 0);
    EXPECT_EQ(page.ControlPanelIndex(), 0);
}

TEST(OptionsPageTest, LoadSelectsTheNamesAndTypingEnablesApply) {
    model::CVFBData project;
    project.m_loopMovie = 1;
    project.m_preloaderName = "Bar";
    project.m_controlPanelName = "Gone";  // no longer offered
    project.m_movieUrl = "http://example.com/";
    project.m_movieTarget = "_blank";
    COptionsPage page({"None", "Bar", "Dots"}, {"None", "Black"});
    // Load selects each list entry by the project's name. "Bar" is entry 1, and "Gone", which the
    // list does not offer, falls back to entry 0.
    page.Load(project);
    EXPECT_EQ(page.PreloaderIndex(), 1);
    EXPECT_EQ(page.ControlPanelIndex(), 0);
    EXPECT_FALSE(page.ApplyEnabled());

    // Choosing from a list and setting the loop switch both return true, yet neither enables
    // Apply. Only typing into a text field does.
    EXPECT_TRUE(page.ChooseControlPanel(1));
    EXPECT_TRUE(page.ChoosePreloader(7));  // outside the list: none
    EXPECT_EQ(page.PreloaderIndex(), 0);
    EXPECT_TRUE(page.SetLoopMovie(false));
    EXPECT_FALSE(page.ApplyEnabled());
    page.EditRedirectUrl("end.html");
    page.EditRedirectTarget("_top");
    EXPECT_TRUE(page.ApplyEnabled());

    // Apply hands back every value and disables Apply until the next edit. Entry 0 of a list comes
    // back as an empty name, and the URL and target that were not typed keep their loaded values.
    const COptionsPage::CValues values = page.Apply();
    EXPECT_FALSE(page.ApplyEnabled());
    EXPECT_FALSE(values.loopMovie);
    EXPECT_EQ(values.preloaderName, "");
    EXPECT_EQ(values.controlPanelName, "Black");
    EXPECT_EQ(values.movieUrl, "http://example.com/");
    EXPECT_EQ(values.movieTarget, "_blank");
    EXPECT_EQ(values.redirectUrl, "end.html");
    EXPECT_EQ(values.redirectTarget, "_top");
}

class OptionsPageSessionTest : public SessionTest {};

TEST_F(OptionsPageSessionTest, AShippedControlPanelIsImportedAndNoneReleasesItEachOneUndoableStep) {
    UseShippedFolders();
    const std::vector<uint8_t> before = Saved();
    COptionsPage page;
    page.Load(session_.Project());
    // The index counts "None" as entry 0 of the shipped list.
    page.ChooseControlPanel(2);  // "Blue Buttons"
    page.SetLoopMovie(true);
    page.EditMovieUrl("http://example.com/");
    const CCommandResult chosen = session_.ApplyOptionsPage(page.Apply());
    EXPECT_TRUE(chosen.changed);
    EXPECT_FALSE(chosen.message.has_value());
    EXPECT_EQ(session_.UndoText(), "Undo Movie Properties");
    const model::CVFBData& project = session_.Project();
    EXPECT_EQ(project.m_controlPanelName, "Blue Buttons");
    // The chosen control panel is imported, so it gets an id other than -1 and a width above 0.
    EXPECT_NE(project.m_controlPanel.m_charId, -1);
    EXPECT_GT(project.m_controlPanel.m_width, 0);
    EXPECT_EQ(project.m_loopMovie, 1);
    EXPECT_EQ(project.m_movieUrl, "http://example.com/");
    EXPECT_EQ(project.m_preloaderName, "");
    const std::vector<uint8_t> withPanel = Saved();

    // The same name again imports nothing.
    page.Load(project);
    // Load finds the stored name again, so applying the unchanged page is no step and imports
    // nothing.
    EXPECT_EQ(page.ControlPanelIndex(), 2);
    EXPECT_FALSE(session_.ApplyOptionsPage(page.Apply()).changed);

    // Choosing entry 0 clears the name and sets the id back to -1.
    page.ChooseControlPanel(0);
    ASSERT_TRUE(session_.ApplyOptionsPage(page.Apply()).changed);
    EXPECT_EQ(session_.Project().m_controlPanelName, "");
    EXPECT_EQ(session_.Project().m_controlPanel.m_charId, -1);

    // Each apply was one step, so two undos go back through the state with the panel to the bytes
    // from before any apply.
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), withPanel);
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), before);
}

TEST_F(OptionsPageSessionTest, AControlPanelThatCannotBeImportedKeepsItsNameWithNoIdentifier) {
    COptionsPage page({"None"}, {"None", "Broken"});
    page.ChooseControlPanel(1);
    // When the import fails there is a message, yet the chosen name is still stored and the id
    // stays at -1.
    const CCommandResult result = session_.ApplyOptionsPage(page.Apply());
    EXPECT_TRUE(result.message.has_value());
    EXPECT_EQ(session_.Project().m_controlPanelName, "Broken");
    EXPECT_EQ(session_.Project().m_controlPanel.m_charId, -1);
}

}  // namespace
}  // namespace kino::editing::test
