// Adding and deleting scene objects: where they go, the library entries they share or
// release, the tree rows and the tabs of each kind.
#include <gtest/gtest.h>

#include "editing/maintabs.h"
#include "editing/treekind.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"
#include "platform/appsettings.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

using Strings = std::vector<std::string>;

// ShowTabsFor returns six switches. In every case here the first two are on. Each object kind also
// turns on exactly one of the last four: image the third, text the fourth, graphic the fifth and
// audio the sixth. A scene turns on none of the last four.
TEST(TreeKindTest, EachKindEnablesItsOwnTabOnly) {
    struct Case {
        int kind;
        CTabStates tabs;
    };
    for (const Case& c : {Case{kTreeScene, {true, true, false, false, false, false}},
                          Case{kTreeImage, {true, true, true, false, false, false}},
                          Case{kTreeText, {true, true, false, true, false, false}},
                          Case{kTreeGraphic, {true, true, false, false, true, false}},
                          Case{kTreeAudio, {true, true, false, false, false, true}}}) {
        EXPECT_EQ(ShowTabsFor(c.kind), c.tabs) << c.kind;
    }
}

// A new CMainTabs starts on the movie tab. Clicking tab 2 before any item has been shown is
// refused, and the current tab stays where it was.
TEST(MainTabsTest, ASelectedItemShowsItsTabAndDisabledTabsCannotBeClicked) {
    CMainTabs tabs;
    EXPECT_EQ(tabs.Current(), CMainTabs::kMovie);
    EXPECT_FALSE(tabs.Click(2));
    EXPECT_EQ(tabs.Current(), CMainTabs::kMovie);
    struct Case {
        int kind;
        int shown;
        int disabled;  // a tab that a click leaves alone
    };
    // Each case pairs a kind with the tab that ShowItem must switch to, and with a tab of another
    // kind that must stay unclickable. The last two clicks in the loop check that the movie tab
    // and the shown tab both accept a click.
    for (const Case& c : {Case{kTreeImage, 2, 3}, Case{kTreeText, 3, 2}, Case{kTreeGraphic, 4, 5},
                          Case{kTreeAudio, 5, 4}, Case{kTreeScene, CMainTabs::kScene, 2}}) {
        SCOPED_TRACE(c.kind);
        tabs.ShowItem(c.kind);
        EXPECT_EQ(tabs.Current(), c.shown);
        EXPECT_FALSE(tabs.Click(c.disabled));
        EXPECT_EQ(tabs.Current(), c.shown);
        EXPECT_TRUE(tabs.Click(CMainTabs::kMovie));
        EXPECT_TRUE(tabs.Click(c.shown));
    }
    // Index 6 is one past the six tab switches, so the click is refused.
    EXPECT_FALSE(tabs.Click(6));
}

TEST_F(SessionTest, TheFileDialogsStartWhereTheLastOneEnded) {
    const std::string picture = Picture("photo.jpg");
    session_.AddImage(picture);
    session_.AddSprite(Graphic("star.swf", "star"));
    const platform::CAppSettings settings;
    // The image setting keeps the picture's whole path, while the graphic setting keeps only the
    // folder that held the file.
    EXPECT_EQ(settings.ReadText("LastImagePath"), picture);
    EXPECT_EQ(settings.ReadText("LastGraphicPath"), folder_.Dir().string());
}

// Each add puts the new object at index 0 and selects it, so after four adds the selection {0, 0}
// is the graphic, the last one added.
TEST_F(SessionTest, NewObjectsGoOnTopAndTheTreeShowsTheirNames) {
    session_.AddText();
    session_.AddAudio();
    ASSERT_FALSE(session_.AddImage(Picture("Photo.JPG")).message);
    ASSERT_FALSE(session_.AddSprite(Graphic("star.swf", "spinning star")).message);
    EXPECT_EQ(session_.Selection(), (CSelection{0, 0}));

    const auto rows = session_.RebuildTree();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "Scene 1");
    using Row = CSceneTreeRow::Object;
    // Rows list the objects top first, the reverse of the order in which they were added. A
    // graphic shows its instance name, and a picture shows its file name with its case as typed.
    // The text and the sound show their default names.
    EXPECT_EQ(rows[0].objects, (std::vector<Row>{{kTreeGraphic, "spinning star"},
                                                  {kTreeImage, "Photo.JPG"},
                                                  {kTreeAudio, "New Audio"},
                                                  {kTreeText, "Text"}}));
    // A sound chosen on the audio page shows its file name.
    static_cast<model::CVFBAudioObject&>(*session_.Project().GetScene(0)->GetObject(2)).m_fileName = "beat.mp3";
    // The sound is third from the top, after the graphic and the picture, and its row now follows
    // the file name set just above.
    EXPECT_EQ(ObjectTexts(0)[2], "beat.mp3");
}

TEST_F(SessionTest, TheTreeLabelsScenesWithoutLabelByPosition) {
    session_.InsertScene();
    session_.InsertScene();
    session_.Project().GetScene(0)->m_label.clear();
    session_.Project().GetScene(2)->m_label.clear();
    const auto rows = session_.RebuildTree();
    EXPECT_EQ(rows[0].label, "Scene 1");
    EXPECT_EQ(rows[2].label, "Scene 3");
    // RebuildTree writes the position label back into the scene, so the project itself no longer
    // holds an empty label.
    EXPECT_EQ(session_.Project().GetScene(2)->m_label, "Scene 3");
}

TEST_F(SessionTest, TheSamePictureTwiceSharesOneLibraryEntry) {
    const std::string path = Picture("photo.jpg");
    // The next id is read before the first add, so the later checks can count how many ids each
    // add takes.
    const int32_t firstId = session_.Project().m_manager.GetNextCharacterId();
    session_.AddImage(path);
    // Another folder, the same file name: the library's entry is used, the file is not read.
    session_.InsertScene();
    // This path differs from the first in its folder and in the case of its name, yet it is
    // matched to the first picture's library entry.
    session_.AddImage(folder_.Path("elsewhere/PHOTO.jpg"));
    const model::CVFBData& project = session_.Project();
    ASSERT_EQ(project.m_manager.m_imageLibrary.GetCount(), 1);
    const auto& first = static_cast<const model::CVFBBitmapObject&>(*project.GetScene(0)->GetObject(0));
    const auto& second = static_cast<const model::CVFBBitmapObject&>(*project.GetScene(1)->GetObject(0));
    // Adding a new picture takes two ids, firstId and firstId + 1, and the object refers to the
    // second. The shared add takes none, so the next id is firstId + 2.
    EXPECT_EQ(first.m_charId, firstId + 1);  // the bitmap takes the id below
    EXPECT_EQ(second.m_charId, first.m_charId);
    EXPECT_EQ(project.m_manager.GetNextCharacterId(), firstId + 2);
    for (const auto* image : {&first, &second}) {
        // The second object's 64 by 32 size comes from the shared entry, since its own file is not
        // read.
        EXPECT_EQ(image->m_imageWidth, 64);
        EXPECT_EQ(image->m_imageHeight, 32);
    }
    // The object keeps its file name as given, not the name stored with the library entry.
    EXPECT_EQ(second.m_fileName, "PHOTO.jpg");
}

TEST_F(SessionTest, AnUnreadablePictureOrGraphicChangesNothing) {
    // Both failures must leave the saved bytes, the undo history and the modified flag as they
    // were.
    const std::vector<uint8_t> before = Saved();
    const CCommandResult picture = session_.AddImage(folder_.Path("missing.jpg"));
    EXPECT_FALSE(picture.changed);
    EXPECT_TRUE(picture.message);

    const std::string bad = folder_.Path("bad.swf");
    model::test::WriteGraphicFile(bad, {.placements = 1});  // no shape gives the size
    // Since the file has no shape to give a size, importing it fails, and the message carries the
    // model's import-failed text.
    const CCommandResult graphic = session_.AddSprite(bad);
    EXPECT_FALSE(graphic.changed);
    ASSERT_TRUE(graphic.message);
    EXPECT_EQ(graphic.message->text, model::kImportFailedMessage);
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(session_.CanUndo());
    EXPECT_FALSE(session_.IsModified());
}

TEST_F(SessionTest, TextsShareTheLibraryEntryOfAnEqualText) {
    // Two equal default texts share one library entry. The checks below cover its text, font and
    // size, and confirm that both objects point at its id.
    session_.AddText();
    session_.AddText();
    const model::CVFBData& project = session_.Project();
    ASSERT_EQ(project.m_manager.m_textLibrary.GetCount(), 1);
    const engine::CTextObject& entry = *project.m_manager.m_textLibrary.GetAt(0);
    EXPECT_EQ(entry.GetText(), "Text");
    EXPECT_EQ(entry.GetFontName(), "Arial");
    EXPECT_EQ(entry.GetSize(), 20);
    const auto& text = static_cast<const model::CVFBTextObject&>(*project.GetScene(0)->GetObject(0));
    EXPECT_EQ(text.m_charId, entry.m_id);
    EXPECT_EQ(project.GetScene(0)->GetObject(1)->m_charId, entry.m_id);
    EXPECT_EQ(text.m_fontSize, 20);
    // The object's font size and m_reservedInt both carry the entry's size of 20.
    EXPECT_EQ(text.m_reservedInt, 20);
}

TEST_F(SessionTest, AGraphicImportedTwiceByInstanceNameSharesItsId) {
    // Graphics are matched by instance name, not by file. a.swf and b.swf both hold "logo", so
    // they share one id and one imported movie.
    session_.AddSprite(Graphic("a.swf", "logo"));
    session_.AddSprite(Graphic("b.swf", "logo"));
    const model::CVFBData& project = session_.Project();
    const auto& graphic = static_cast<const model::CVFBSpriteObject&>(*project.GetScene(0)->GetObject(0));
    EXPECT_EQ(graphic.m_charId, project.GetScene(0)->GetObject(1)->m_charId);
    EXPECT_EQ(graphic.m_width, 2000);
    EXPECT_EQ(graphic.m_height, 1000);
    EXPECT_EQ(project.m_importedMovies.size(), 1u);
}

TEST_F(SessionTest, DeletingAnObjectAsksAndReleasesItsAssetWhenTheLastUserGoes) {
    const std::string path = Picture("photo.jpg");
    // From the top, the objects end up as text, picture, picture, and the text, added last, is
    // selected.
    session_.AddImage(path);
    session_.AddImage(path);
    session_.AddText();
    const model::CVFBData& project = session_.Project();

    CUserMessage question;
    // This callback records the question and answers no, so DeleteObject must ask before it
    // changes anything.
    const auto no = [&](const CUserMessage& q) {
        question = q;
        return false;
    };
    EXPECT_FALSE(session_.DeleteObject(no).changed);
    // The question names the selected object by its tree label.
    EXPECT_EQ(question.text, "Are you sure you want to delete the selected object - Text?");
    EXPECT_EQ(project.GetScene(0)->GetObjectCount(), 3);

    // Answering yes removes the text. No other object used its library entry, so the entry goes
    // too, and the selection falls back to the scene.
    EXPECT_TRUE(session_.DeleteObject(Yes).changed);
    EXPECT_EQ(project.m_manager.m_textLibrary.GetCount(), 0);
    EXPECT_TRUE(session_.Selection().IsScene());
    // Deleting leaves the scene selected, so Select(0, 0) picks the top object again, which is now
    // a picture.
    session_.Select(0, 0);
    session_.DeleteObject(Yes);
    EXPECT_EQ(project.m_manager.m_imageLibrary.GetCount(), 1);  // the other picture still shows it
    session_.Select(0, 0);
    session_.DeleteObject(Yes);
    // Deleting the last picture drops the shared image entry.
    EXPECT_EQ(project.m_manager.m_imageLibrary.GetCount(), 0);
    EXPECT_EQ(session_.UndoText(), "Undo Delete Object");
}

}  // namespace
}  // namespace kino::editing::test
