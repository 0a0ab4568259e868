// Scene commands of the editor: numbering, deleting, copying, the scene page and the
// scene links that follow labels.
#include <gtest/gtest.h>

#include "editing/scenelinks.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

using Strings = std::vector<std::string>;

// Scene numbers keep rising: after Scene 2 is deleted, the next new scene is Scene 3, not a second
// Scene 2.
TEST_F(SessionTest, SceneNumbersAreNeverGivenOutTwice) {
    EXPECT_EQ(Labels(), Strings{"Scene 1"});
    EXPECT_FALSE(session_.IsModified());
    session_.InsertScene();
    EXPECT_EQ(Labels(), (Strings{"Scene 1", "Scene 2"}));
    // The inserted scene becomes the current one, at index 1.
    EXPECT_EQ(session_.CurrentScene(), 1);
    EXPECT_TRUE(session_.IsModified());
    // Yes is the fixture's answer that confirms the deletion question.
    EXPECT_TRUE(session_.DeleteScene(Yes).changed);
    session_.InsertScene();
    EXPECT_EQ(Labels(), (Strings{"Scene 1", "Scene 3"}));
}

TEST_F(SessionTest, InsertSceneGoesRightAfterTheCurrentOne) {
    session_.InsertScene();
    session_.InsertScene();
    session_.Select(0);
    session_.InsertScene();
    // With the first scene selected, Scene 4 goes to index 1, right after it, rather than to the
    // end.
    EXPECT_EQ(Labels(), (Strings{"Scene 1", "Scene 4", "Scene 2", "Scene 3"}));
    EXPECT_EQ(session_.CurrentScene(), 1);
}

TEST_F(SessionTest, TheLastSceneCannotBeDeletedAndNoKeepsTheScene) {
    bool asked = false;
    const auto answer = [&](const CUserMessage&) { return asked = true; };
    // A one-scene project is refused before the question is asked, so the answer callback never
    // runs.
    const CCommandResult refused = session_.DeleteScene(answer);
    EXPECT_FALSE(refused.changed);
    EXPECT_FALSE(asked);
    ASSERT_TRUE(refused.message);
    EXPECT_EQ(refused.message->caption, "Kinorama - Delete Scene");
    EXPECT_EQ(refused.message->text, "At least one scene must exist in a movie, cannot delete scene.");
    // The Delete key on the scene item takes the same way.
    EXPECT_EQ(session_.DeleteObject(answer).message, refused.message);

    session_.InsertScene();
    CUserMessage question;
    // Answering no keeps both scenes.
    EXPECT_FALSE(session_.DeleteScene([&](const CUserMessage& q) {
                             question = q;
                             return false;
                         }).changed);
    EXPECT_EQ(question.text, "Are you sure you want to delete the current scene from your presentation?");
    EXPECT_EQ(Labels(), (Strings{"Scene 1", "Scene 2"}));
    // A deletion that was declined pushes no undo step, so the Insert Scene step is still on top.
    EXPECT_EQ(session_.UndoText(), "Undo Insert Scene");
}

TEST_F(SessionTest, DeletingTheLastSceneInTheListSelectsTheOneBefore) {
    session_.InsertScene();
    session_.InsertScene();
    // The third scene, at index 2, was current and last, so index 1 becomes current.
    session_.DeleteScene(Yes);
    EXPECT_EQ(session_.CurrentScene(), 1);
    session_.Select(0);
    // Deleting the first scene leaves Scene 2 at index 0 as the current scene.
    session_.DeleteScene(Yes);
    EXPECT_EQ(Labels(), Strings{"Scene 2"});
    EXPECT_EQ(session_.CurrentScene(), 0);
}

TEST(CopySceneDialogTest, StartsAfterTheCurrentSceneAndTheOptionsExcludeEachOther) {
    // Three scenes with index 1 current: From defaults to the one-based current scene, 2, and To
    // defaults to the place after it, 3.
    CCopySceneDialog dialog(3, 1);
    EXPECT_EQ(dialog.FromChoices(), (Strings{"1", "2", "3"}));
    EXPECT_EQ(dialog.m_from, 2);
    EXPECT_EQ(dialog.m_to, 3);
    EXPECT_TRUE(dialog.ContinueFromEnd());
    EXPECT_FALSE(dialog.CopyEffects());
    EXPECT_FALSE(dialog.CopyEffectsEnabled());

    // Continue From End and Copy Effects exclude each other: switching one on disables the other
    // and clears it, and switching it off enables the other again.
    dialog.SetContinueFromEnd(false);
    EXPECT_TRUE(dialog.CopyEffectsEnabled());
    dialog.SetCopyEffects(true);
    EXPECT_FALSE(dialog.ContinueFromEndEnabled());
    EXPECT_FALSE(dialog.ContinueFromEnd());
    dialog.SetCopyEffects(false);
    EXPECT_TRUE(dialog.ContinueFromEndEnabled());
    dialog.SetContinueFromEnd(true);
    EXPECT_FALSE(dialog.CopyEffects());
    EXPECT_FALSE(dialog.CopyEffectsEnabled());
}

TEST(CopySceneDialogTest, FromMustNameASceneAndToMustBePositive) {
    struct Case {
        int from, to;
        const char* error;  // nullptr: accepted
    };
    // From must lie between 1 and the scene count, 3, and To must be at least 1 but may go past
    // the end, as 100 shows. When both fields are wrong, only From is reported.
    for (const Case& c : {Case{0, 2, "Copy From Field Invalid"}, Case{4, 2, "Copy From Field Invalid"},
                          Case{1, 0, "Copy To Field Invalid"}, Case{0, 0, "Copy From Field Invalid"},
                          Case{3, 1, nullptr}, Case{1, 100, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        CCopySceneDialog dialog(3, 0);
        dialog.m_from = c.from;
        dialog.m_to = c.to;
        const auto error = dialog.Validate();
        if (c.error == nullptr) {
            EXPECT_FALSE(error);
        } else {
            ASSERT_TRUE(error);
            // The caption is the error text prefixed with "Kinorama - ".
            EXPECT_EQ(error->caption, std::string("Kinorama - ") + c.error);
            EXPECT_EQ(error->text, c.error);
        }
    }
}

TEST_F(SessionTest, CopySceneFillsThePlacesBeforeToAndInsertsBeforeAnExistingScene) {
    struct Case {
        int scenes;  // in the project before the copy
        int from, to;
        Strings labels;  // afterwards
        int copyAt;
    };
    for (const Case& c : {
             // Worked cases: copying scene 1 to 5 in two scenes first fills places 3 and 4 with
             // new scenes, and the copy lands at index 4. Copying to an existing place such as 2
             // inserts the copy before that scene, and the copy takes the next free number, Scene
             // 3.
             Case{2, 1, 5, {"Scene 1", "Scene 2", "Scene 3", "Scene 4", "Scene 5"}, 4},
             Case{2, 1, 2, {"Scene 1", "Scene 3", "Scene 2"}, 1},
             Case{2, 2, 1, {"Scene 3", "Scene 1", "Scene 2"}, 0},
             Case{2, 2, 3, {"Scene 1", "Scene 2", "Scene 3"}, 2},
             Case{1, 1, 3, {"Scene 1", "Scene 2", "Scene 3"}, 2},
         }) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Each case starts from a fresh project, so scene numbering begins again at 1.
        session_.NewProject();
        for (int i = 1; i < c.scenes; ++i) session_.InsertScene();
        model::CVFBData& project = session_.Project();
        // The source scene gets a duration of 7.5 and one audio object, so the copy can be
        // recognized by both.
        project.GetScene(c.from - 1)->m_duration = 7.5;
        session_.Select(c.from - 1);
        session_.AddAudio();
        // The selection moves away from the source, so the copy's place depends only on m_from and
        // m_to.
        session_.Select(0);

        CCopySceneDialog dialog = session_.MakeCopySceneDialog();
        dialog.m_from = c.from;
        dialog.m_to = c.to;
        EXPECT_TRUE(session_.CopyScene(dialog).changed);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(session_.CurrentScene(), c.copyAt);
        const model::CVFBFrame& copy = *project.GetScene(c.copyAt);
        EXPECT_EQ(copy.m_duration, 7.5);
        EXPECT_EQ(copy.GetObjectCount(), 1);
        EXPECT_EQ(session_.UndoText(), "Undo Copy Scene");
    }
}

TEST_F(SessionTest, AnInvalidCopyChangesNothing) {
    CCopySceneDialog dialog = session_.MakeCopySceneDialog();
    dialog.m_from = 2;
    // From 2 names no scene in a one-scene project, so nothing changes and no undo step is pushed.
    const CCommandResult result = session_.CopyScene(dialog);
    EXPECT_FALSE(result.changed);
    ASSERT_TRUE(result.message);
    EXPECT_EQ(result.message->text, "Copy From Field Invalid");
    EXPECT_EQ(Labels(), Strings{"Scene 1"});
    EXPECT_FALSE(session_.CanUndo());
}

// Scene 1 holds a text linking to "Scene 2" and one linking to a web address of the
// same name; scene 2 holds a text linking to "Scene 2" too.
class SceneLinkTest : public SessionTest {
protected:
    // InsertScene makes index 1 current, and its text gets a scene link. Each AddText puts the new
    // text at index 0, so on scene 0 the web link set first ends up as object 1 and the later
    // scene link as object 0.
    void SetUp() override {
        session_.InsertScene();
        session_.AddText();
        Link(1, 0, 2, "Scene 2");
        session_.Select(0);
        session_.AddText();
        Link(0, 0, 1, "Scene 2");
        session_.AddText();
        Link(0, 0, 2, "Scene 2");
    }
    void Link(int scene, int object, uint16_t type, const std::string& target) {
        model::CVFBObject& o = *session_.Project().GetScene(scene)->GetObject(object);
        o.m_linkType = type;
        o.m_link = target;
    }
    std::pair<int, std::string> LinkOf(int scene, int object) const {
        const model::CVFBObject& o = *session_.Project().GetScene(scene)->GetObject(object);
        return {o.m_linkType, o.m_link};
    }
};

TEST_F(SceneLinkTest, DeletingASceneClearsTheLinksToItInEveryScene) {
    session_.InsertScene();  // "Scene 3", after scene 1
    session_.Select(2);
    ASSERT_EQ(session_.Project().GetScene(2)->m_label, "Scene 2");
    session_.DeleteScene(Yes);
    // Deleting the linked scene resets its scene links to type 0 with an empty target, while a web
    // link with the same text is kept.
    EXPECT_EQ(LinkOf(0, 0), (std::pair<int, std::string>{0, ""}));
    EXPECT_EQ(LinkOf(0, 1), (std::pair<int, std::string>{1, "Scene 2"}));  // a web address
}

TEST_F(SceneLinkTest, RenamingASceneOnThePageOrInTheTreeMovesItsLinks) {
    session_.Select(1);
    // A successful page apply returns no message and sets both the label and the duration.
    EXPECT_FALSE(session_.ApplyScenePage("Finale", 3.0).message);
    EXPECT_EQ(session_.Project().GetScene(1)->m_label, "Finale");
    EXPECT_EQ(session_.Project().GetScene(1)->m_duration, 3.0);
    // Renaming updates scene links to the new label in every scene, but leaves web links alone.
    EXPECT_EQ(LinkOf(0, 0), (std::pair<int, std::string>{2, "Finale"}));
    EXPECT_EQ(LinkOf(1, 0), (std::pair<int, std::string>{2, "Finale"}));
    EXPECT_EQ(LinkOf(0, 1), (std::pair<int, std::string>{1, "Scene 2"}));
    EXPECT_EQ(Labels(), (Strings{"Scene 1", "Finale"}));

    // The link pages keep their choice, under its new name.
    EXPECT_EQ(ReselectedLinkScene("Finale", "Finale", "Encore"), "Encore");
    EXPECT_EQ(ReselectedLinkScene("Scene 1", "Finale", "Encore"), "Scene 1");
    // Renaming from the tree moves links the same way and pushes its own undo step.
    EXPECT_TRUE(session_.RenameScene(1, "Encore").changed);
    EXPECT_EQ(LinkOf(0, 0), (std::pair<int, std::string>{2, "Encore"}));
    EXPECT_EQ(session_.UndoText(), "Undo Rename Scene");
}

TEST_F(SceneLinkTest, ADuplicateLabelIsRefusedButThePageStillAppliesTheDuration) {
    session_.Select(1);
    // The duplicate label is refused with a message, but changed is still true because the
    // duration was applied.
    const CCommandResult page = session_.ApplyScenePage("Scene 1", 9.0);
    ASSERT_TRUE(page.message);
    EXPECT_EQ(page.message->text, "A Scene already exists with that label.  Please select another label.");
    EXPECT_TRUE(page.changed);
    EXPECT_EQ(session_.Project().GetScene(1)->m_label, "Scene 2");
    EXPECT_EQ(session_.Project().GetScene(1)->m_duration, 9.0);
    EXPECT_EQ(LinkOf(0, 0), (std::pair<int, std::string>{2, "Scene 2"}));

    // The tree rename has only the label to apply, so a duplicate label changes nothing.
    const CCommandResult tree = session_.RenameScene(1, "Scene 1");
    EXPECT_FALSE(tree.changed);
    ASSERT_TRUE(tree.message);
    EXPECT_EQ(tree.message->text, page.message->text);
    // Its own label, and a cancelled edit, are accepted without a change.
    for (const char* label : {"Scene 2", ""}) {
        const CCommandResult same = session_.RenameScene(1, label);
        EXPECT_FALSE(same.changed);
        EXPECT_FALSE(same.message);
    }
    EXPECT_EQ(Labels(), (Strings{"Scene 1", "Scene 2"}));
}

TEST_F(SessionTest, DurationsOfAllScenesAndFromTheAudioPage) {
    session_.InsertScene();
    session_.InsertScene();
    // One command sets every scene's duration and pushes a single undo step.
    session_.SetAllDurations(2.5);
    for (const auto& scene : session_.Project().m_scenes) EXPECT_EQ(scene->m_duration, 2.5);
    EXPECT_EQ(session_.UndoText(), "Undo Set All Durations");

    session_.Select(1);
    // The duration text is parsed as a number and applied to the current scene only.
    EXPECT_TRUE(session_.SetSceneDuration("12.345").changed);
    EXPECT_EQ(session_.Project().GetScene(1)->m_duration, 12.345);
    EXPECT_EQ(session_.Project().GetScene(0)->m_duration, 2.5);
    // Empty text, text that is not a number and a number with a unit after it are all rejected,
    // and the duration is unchanged.
    for (const char* text : {"", "abc", "3.5s"}) EXPECT_FALSE(session_.SetSceneDuration(text).changed) << text;
    EXPECT_EQ(session_.Project().GetScene(1)->m_duration, 12.345);
}

}  // namespace
}  // namespace kino::editing::test
