// The history of editing commands: undoing every step gives back the project's saved
// bytes exactly, media records, counters and released ids included; redoing every step
// gives back the edited project; the modified flag follows the saved point.
#include <gtest/gtest.h>

#include <functional>

#include "model/vfbtextobject.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

using Strings = std::vector<std::string>;

class UndoTest : public SessionTest {
protected:
    void SetUp() override {
        // A project with something in it: two scenes, a picture, a text linking to scene 2.
        session_.AddImage(Picture("photo.jpg"));
        session_.AddText();
        session_.InsertScene();
        session_.Project().GetScene(0)->GetObject(0)->m_linkType = 2;
        session_.Project().GetScene(0)->GetObject(0)->m_link = "Scene 2";
        session_.Select(0);
        ASSERT_TRUE(session_.SaveProjectAs(folder_.Path("show.krm")));
        // Opened again, it starts with an empty history.
        ASSERT_TRUE(session_.OpenProject(folder_.Path("show.krm")));
    }
};

struct Sequence {
    const char* name;
    std::function<void(SessionTest&, CEditorSession&)> run;
};

class UndoSequenceTest : public UndoTest {
public:
    void Run(const Sequence& sequence) { sequence.run(*this, session_); }
    std::string PictureFor(const std::string& name) { return Picture(name); }
    std::string GraphicFor(const std::string& file, const std::string& instance) { return Graphic(file, instance); }
};

TEST_F(UndoSequenceTest, UndoAllGivesTheSavedBytesBackAndRedoAllTheEditedOnes) {
    const std::vector<Sequence> sequences = {
        {"scenes",
         [](SessionTest&, CEditorSession& s) {
             s.InsertScene();
             s.InsertScene();
             s.Select(2);  // "Scene 2", which a link names
             s.DeleteScene(Yes);
             s.Select(0);
             s.DeleteScene(Yes);
         }},
        {"released picture and text come back with their ids",
         [](SessionTest&, CEditorSession& s) {
             s.Select(0, 1);
             s.DeleteObject(Yes);  // the picture's last user
             s.Select(0, 0);
             s.DeleteObject(Yes);  // the text's last user
             s.AddText();          // new ids, past the released ones
         }},
        {"pictures shared and released",
         [](SessionTest& t, CEditorSession& s) {
             auto& self = static_cast<UndoSequenceTest&>(t);
             s.Select(1);
             s.AddImage(self.PictureFor("photo.jpg"));
             s.AddImage(self.PictureFor("other.jpg"));
             s.DeleteObject(Yes);
             s.Select(0, 1);
             s.DeleteObject(Yes);
         }},
        {"graphics, clipboard and audio",
         [](SessionTest& t, CEditorSession& s) {
             auto& self = static_cast<UndoSequenceTest&>(t);
             s.AddSprite(self.GraphicFor("a.swf", "logo"));
             s.AddSprite(self.GraphicFor("b.swf", "logo"));
             s.AddAudio();
             s.Cut();
             s.Select(1);
             s.Paste();
             s.Select(0, 0);
             s.DeleteObject(Yes);
             s.Select(0, 0);
             s.Copy();
             s.Paste();
         }},
        {"copies, moves, renames and durations",
         [](SessionTest&, CEditorSession& s) {
             CCopySceneDialog dialog = s.MakeCopySceneDialog();
             dialog.m_to = 5;
             s.CopyScene(dialog);
             s.MoveScene(4, 0);
             s.Select(2);
             s.ApplyScenePage("Finale", 4.25);
             s.RenameScene(0, "Opening");
             s.SetAllDurations(3.0);
             s.SetSceneDuration("6.500");
             s.MoveObject(1, 0, 1, 1);
             s.MoveObjectToScene(1, 1, 3);
             s.RenameText(3, 0, "Renamed");
         }},
    };
    const std::vector<uint8_t> original = Saved();
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        Run(sequence);
        const std::vector<uint8_t> edited = Saved();
        ASSERT_NE(edited, original);
        ASSERT_TRUE(session_.IsModified());
        size_t steps = 0;
        while (session_.Undo()) ++steps;
        EXPECT_EQ(steps, session_.History().Count());
        EXPECT_EQ(Saved(), original);
        EXPECT_FALSE(session_.IsModified());
        while (session_.Redo()) {
        }
        EXPECT_EQ(Saved(), edited);
        EXPECT_TRUE(session_.IsModified());
        // Undo one by one again, then drop the redo steps for the next sequence.
        while (session_.Undo()) {
        }
        EXPECT_EQ(Saved(), original);
        session_.InsertScene();
        session_.Undo();
        EXPECT_EQ(session_.History().Count(), 1u);
        EXPECT_EQ(session_.History().Detached().Count(), 0u);
    }
}

TEST_F(UndoTest, EachStepIsNamedAfterItsCommand) {
    session_.InsertScene();
    session_.AddText();
    EXPECT_EQ(session_.UndoText(), "Undo Add Text");
    EXPECT_EQ(session_.RedoText(), "");
    session_.Undo();
    EXPECT_EQ(session_.UndoText(), "Undo Insert Scene");
    EXPECT_EQ(session_.RedoText(), "Redo Add Text");
    session_.Undo();
    EXPECT_FALSE(session_.CanUndo());
    EXPECT_EQ(session_.UndoText(), "");
    EXPECT_FALSE(session_.Undo());
}

TEST_F(UndoTest, TheModifiedFlagFollowsTheSavedPoint) {
    session_.InsertScene();
    session_.InsertScene();
    EXPECT_TRUE(session_.IsModified());
    ASSERT_TRUE(session_.SaveProject());
    EXPECT_FALSE(session_.IsModified());
    session_.Undo();
    EXPECT_TRUE(session_.IsModified());
    session_.Redo();
    EXPECT_FALSE(session_.IsModified());
    // Going back and taking another way leaves the saved point behind for good.
    session_.Undo();
    session_.AddAudio();
    session_.Undo();
    EXPECT_TRUE(session_.IsModified());
    EXPECT_FALSE(session_.CanRedo() && session_.RedoText() == "Redo Insert Scene");
}

TEST_F(UndoTest, AChangeOutsideTheHistoryKeepsTheDocumentModifiedUntilSaved) {
    // A publication writes its record into a clean project: undoing an edit made later
    // comes back to the saved step, but not to the saved document.
    session_.Project().m_pubStatus = "0";
    session_.MarkChangedOutsideHistory();
    EXPECT_TRUE(session_.IsModified());
    session_.InsertScene();
    session_.Undo();
    EXPECT_TRUE(session_.IsModified());
    EXPECT_EQ(session_.Project().m_pubStatus, "0");
    ASSERT_TRUE(session_.SaveProject());
    EXPECT_FALSE(session_.IsModified());
    session_.Redo();
    session_.Undo();
    EXPECT_FALSE(session_.IsModified());
}

TEST_F(UndoTest, ALimitedHistoryDropsTheOldestStepsAndTheMediaOnlyTheyHeld) {
    session_.Select(0, 1);
    session_.DeleteObject(Yes);  // takes the picture out of the library
    EXPECT_EQ(session_.History().Detached().Count(), 1u);
    for (int i = 0; i < 3; ++i) session_.InsertScene();
    session_.History().SetLimit(2);
    EXPECT_EQ(session_.History().Count(), 2u);
    EXPECT_EQ(session_.History().Detached().Count(), 0u);
    while (session_.Undo()) {
    }
    EXPECT_EQ(Labels(), (Strings{"Scene 1", "Scene 3", "Scene 2"}));
    EXPECT_TRUE(session_.IsModified());  // the saved state is no longer reachable
}

TEST_F(UndoTest, UndoingInTheMiddleOfAChangeOfMediaKeepsTheRecordForRedo) {
    session_.Select(0, 1);
    const engine::CImageData* picture = session_.Project().m_manager.m_imageLibrary.GetAt(0);
    session_.DeleteObject(Yes);
    EXPECT_EQ(session_.Project().m_manager.m_imageLibrary.GetCount(), 0);
    session_.Undo();
    // The very record comes back, with its bytes: nothing was read or encoded again.
    EXPECT_EQ(session_.Project().m_manager.m_imageLibrary.GetAt(0), picture);
    EXPECT_EQ(session_.Selection(), (CSelection{0, 1}));
    session_.Redo();
    EXPECT_EQ(session_.Project().m_manager.m_imageLibrary.GetCount(), 0);
    EXPECT_EQ(session_.History().Detached().Count(), 1u);
}

TEST_F(UndoTest, AnOpenedProjectStartsAFreshHistory) {
    session_.InsertScene();
    ASSERT_TRUE(session_.OpenProject(folder_.Path("show.krm")));
    EXPECT_FALSE(session_.CanUndo());
    EXPECT_FALSE(session_.IsModified());
    EXPECT_EQ(Labels(), (Strings{"Scene 1", "Scene 2"}));
}

}  // namespace
}  // namespace kino::editing::test
