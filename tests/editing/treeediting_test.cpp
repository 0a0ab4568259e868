// Editing in the scene tree: the object clipboard, renaming texts, and moving objects
// and scenes by dragging.
#include <gtest/gtest.h>

#include "editing/treekind.h"
#include "model/vfbtextobject.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

using Strings = std::vector<std::string>;

// Scene 1 holds the texts "a", "b", "c" from the top; scene 2 holds "d" and "e".
class TreeTest : public SessionTest {
protected:
    // AddText puts each new text at index 0, and AddTexts then names object 0 of the current
    // scene, so the lists are given bottom first: {"c", "b", "a"} ends as a, b, c from the top.
    // InsertScene makes the new scene current, which sends "e" and "d" into scene 2. Select(0)
    // then leaves the scene 1 item selected.
    void SetUp() override {
        AddTexts({"c", "b", "a"});
        session_.InsertScene();
        AddTexts({"e", "d"});
        session_.Select(0);
    }
    void AddTexts(const Strings& texts) {
        for (const std::string& t : texts) {
            session_.AddText();
            // Relies on AddText having put the new text at index 0 of the current scene; the cast
            // assumes that object is a text.
            static_cast<model::CVFBTextObject&>(*session_.Project().GetScene(session_.CurrentScene())->GetObject(0))
                .m_text = t;
        }
    }
    // The cast is unchecked, so callers pass only positions that hold texts.
    model::CVFBTextObject& TextAt(int scene, int object) {
        return static_cast<model::CVFBTextObject&>(*session_.Project().GetScene(scene)->GetObject(object));
    }
};

TEST_F(TreeTest, CopyAndPasteDeepCopiesOnTopOfTheCurrentScene) {
    session_.Select(0, 1);
    // These values differ from the defaults, so the assertions below show that the pasted object
    // carries them over.
    TextAt(0, 1).m_posTransition = model::kTransitionWaves;
    TextAt(0, 1).m_sfxPulse = 1;
    session_.Copy();
    ASSERT_EQ(session_.Clipboard().Count(), 1u);
    // The clipboard holds its own copy: a later change of the object is not pasted.
    TextAt(0, 1).m_text = "changed";

    session_.Select(1);
    // Each paste goes on top of the selected scene, so two pastes leave two "b" objects at indices
    // 0 and 1, ahead of "d" and "e".
    EXPECT_TRUE(session_.Paste().changed);
    EXPECT_TRUE(session_.Paste().changed);
    EXPECT_EQ(ObjectTexts(1), (Strings{"b", "b", "d", "e"}));
    EXPECT_EQ(session_.Selection(), (CSelection{1, 0}));
    const model::CVFBTextObject& pasted = TextAt(1, 0);
    // The two pastes are separate objects, not one object placed twice.
    EXPECT_NE(&pasted, &TextAt(1, 1));
    EXPECT_EQ(pasted.m_posTransition, model::kTransitionWaves);
    EXPECT_EQ(pasted.m_sfxPulse, 1);
    EXPECT_EQ(pasted.m_charId, TextAt(0, 0).m_charId);  // same project: the asset id stays
    EXPECT_EQ(session_.UndoText(), "Undo Paste");
}

// On a scene item (object -1), cut and copy are absent and paste is offered only with a filled
// clipboard. On a text item, paste is always offered but is enabled only when the clipboard is
// filled. Remove, insert scene and copy scene are on in all four cases.
TEST_F(TreeTest, TheContextMenuOffersWhatTheItemAndTheClipboardAllow) {
    struct Case {
        CSelection selected;
        bool filledClipboard;
        bool cutCopy, pasteOffered, pasteEnabled;
    };
    for (const Case& c : {Case{{0, -1}, false, false, false, false}, Case{{0, -1}, true, false, true, true},
                          Case{{0, 1}, false, true, true, false}, Case{{0, 1}, true, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.selected.object << " " << c.filledClipboard);
        // Copying a text fills the clipboard, and copying again with only a scene selected empties
        // it. Each case therefore sets up its own clipboard, whatever the previous case left.
        session_.Select(0, 0);
        session_.Copy();
        if (!c.filledClipboard) {
            session_.Select(0);
            session_.Copy();
        }
        session_.Select(c.selected.scene, c.selected.object);
        const CTreeMenu menu = session_.ContextMenu();
        EXPECT_EQ(menu.cut, c.cutCopy);
        EXPECT_EQ(menu.copy, c.cutCopy);
        EXPECT_EQ(menu.paste, c.pasteOffered);
        EXPECT_EQ(menu.pasteEnabled, c.pasteEnabled);
        EXPECT_TRUE(menu.remove && menu.insertScene && menu.copyScene);
    }
}

TEST_F(TreeTest, TheInsertKeyAddsASceneOnlyOnASceneItem) {
    session_.Select(0, 1);
    EXPECT_EQ(session_.SelectedKind(), kTreeText);
    EXPECT_FALSE(session_.InsertKey().changed);
    session_.Select(0);
    EXPECT_EQ(session_.SelectedKind(), kTreeScene);
    EXPECT_TRUE(session_.InsertKey().changed);
    // The new scene goes right after the selected one and takes the next free number, so "Scene 3"
    // lands between "Scene 1" and "Scene 2".
    EXPECT_EQ(Labels(), (Strings{"Scene 1", "Scene 3", "Scene 2"}));
}

TEST_F(TreeTest, CopyWithASceneSelectedEmptiesTheClipboardAndAnEmptyPasteDoesNothing) {
    session_.Select(0, 0);
    session_.Copy();
    session_.Select(1);
    session_.Copy();
    EXPECT_TRUE(session_.Clipboard().IsEmpty());
    // Comparing the saved bytes before and after shows that the refused paste left the project
    // untouched.
    const std::vector<uint8_t> before = Saved();
    EXPECT_FALSE(session_.Paste().changed);
    EXPECT_EQ(Saved(), before);
    // The last step is still the fixture's last AddText, so the empty paste added no history step.
    EXPECT_EQ(session_.UndoText(), "Undo Add Text");
}

TEST_F(TreeTest, CutTakesTheObjectOutButKeepsItsAsset) {
    session_.Select(0, 2);
    EXPECT_TRUE(session_.Cut().changed);
    EXPECT_EQ(ObjectTexts(0), (Strings{"a", "b"}));
    // The texts share one record, and that record stays in the library after the cut.
    EXPECT_EQ(session_.Project().m_manager.m_textLibrary.GetCount(), 1);
    session_.Select(1, 1);
    // The paste goes on top of scene 2 even though object 1 is selected, giving c, d, e.
    session_.Paste();
    EXPECT_EQ(ObjectTexts(1), (Strings{"c", "d", "e"}));
    EXPECT_EQ(session_.UndoText(), "Undo Paste");
}

TEST_F(TreeTest, PastingIntoAnotherProjectIsRefused) {
    session_.Select(0, 0);
    session_.Copy();
    session_.NewProject();
    const std::vector<uint8_t> before = Saved();
    // A clipboard filled in one project is refused after NewProject; the result carries a message
    // instead of a change.
    const CCommandResult result = session_.Paste();
    EXPECT_FALSE(result.changed);
    ASSERT_TRUE(result.message);
    EXPECT_EQ(result.message->caption, "Kinorama - Paste");
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(session_.Clipboard().IsEmpty());  // another project keeps the clipboard
}

TEST_F(TreeTest, OnlyScenesAndTextsCanBeRenamed) {
    session_.Select(1);
    // AddAudio puts the audio on top of scene 2, so (1, 0) is the audio. Neither CanRename nor
    // RenameText accepts it, and scene 5 does not exist.
    session_.AddAudio();
    EXPECT_TRUE(session_.CanRename(0, -1));
    EXPECT_TRUE(session_.CanRename(0, 1));
    EXPECT_FALSE(session_.CanRename(1, 0));
    EXPECT_FALSE(session_.RenameText(1, 0, "x").changed);
    EXPECT_FALSE(session_.CanRename(5, -1));
}

TEST_F(TreeTest, RenamingATextChangesItsRecordAndEveryTextSharingIt) {
    // All five texts share the record of "Text"; give one another look first.
    TextAt(1, 1).m_bold = 1;
    const int32_t id = TextAt(0, 0).m_charId;
    session_.Select(0);
    // The new text goes on top of scene 1, so the list reads new text, a, b, c and index 2 below
    // is "b".
    session_.AddText();  // a text of its own record
    // With another record id, the rename leaves this text showing "Text".
    TextAt(0, 0).m_charId = 999;

    EXPECT_TRUE(session_.RenameText(0, 2, "Hello").changed);
    const engine::CTextObject* record = session_.Project().m_manager.m_textLibrary.FindText(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetText(), "Hello");
    // Every text on record id shows the new name, including the former "a", "b", "c", "d" and "e".
    EXPECT_EQ(ObjectTexts(0), (Strings{"Text", "Hello", "Hello", "Hello"}));
    EXPECT_EQ(ObjectTexts(1), (Strings{"Hello", "Hello"}));
    // The rewritten texts take their look from the record, so the bold set above is gone.
    EXPECT_EQ(TextAt(1, 1).m_bold, 0);
    EXPECT_EQ(session_.UndoText(), "Undo Rename Text");
    // An empty name is refused.
    EXPECT_FALSE(session_.RenameText(0, 2, "").changed);
}

// A moved object goes before the target item, and the selection follows it. For example, "a"
// dragged from (0, 0) onto (0, 2) gives b, a, c with "a" at index 1, while "c" dragged from (0, 2)
// onto (0, 0) gives c, a, b. An object dropped on a scene item goes to index 0 of that scene, even
// within its own scene.
TEST_F(TreeTest, DraggingObjects) {
    struct Case {
        int fromScene, fromObject, toScene, toObject;  // toObject -1: dropped on the scene
        Strings scene1, scene2;
        CSelection selected;
    };
    for (const Case& c : {
             Case{0, 0, 0, 2, {"b", "a", "c"}, {"d", "e"}, {0, 1}},
             Case{0, 2, 0, 0, {"c", "a", "b"}, {"d", "e"}, {0, 0}},
             Case{0, 1, 1, 1, {"a", "c"}, {"d", "b", "e"}, {1, 1}},
             Case{1, 1, 0, 0, {"e", "a", "b", "c"}, {"d"}, {0, 0}},
             Case{0, 2, 1, -1, {"a", "b"}, {"c", "d", "e"}, {1, 0}},
             Case{0, 2, 0, -1, {"c", "a", "b"}, {"d", "e"}, {0, 0}},
         }) {
        SCOPED_TRACE(testing::Message() << c.fromScene << ":" << c.fromObject << " -> " << c.toScene << ":"
                                        << c.toObject);
        // Each case starts from a new project and rebuilds the fixture, since the previous case
        // moved objects.
        session_.NewProject();
        SetUp();
        const CCommandResult result =
            c.toObject < 0 ? session_.MoveObjectToScene(c.fromScene, c.fromObject, c.toScene)
                           : session_.MoveObject(c.fromScene, c.fromObject, c.toScene, c.toObject);
        EXPECT_TRUE(result.changed);
        EXPECT_EQ(ObjectTexts(0), c.scene1);
        EXPECT_EQ(ObjectTexts(1), c.scene2);
        EXPECT_EQ(session_.Selection(), c.selected);
        EXPECT_EQ(session_.UndoText(), "Undo Move Object");
    }
    // Onto itself, or from nowhere: nothing happens.
    EXPECT_FALSE(session_.MoveObject(0, 1, 0, 1).changed);
    // Object 7 and scene 4 do not exist, so neither call changes anything.
    EXPECT_FALSE(session_.MoveObject(0, 7, 0, 1).changed);
    EXPECT_FALSE(session_.MoveObjectToScene(0, 0, 4).changed);
}

// A dragged scene goes just before the target, so 0 onto 3 puts "Scene 1" between "Scene 3" and
// "Scene 4". Dragging onto the next item or onto itself changes nothing.
TEST_F(TreeTest, DraggingScenesPutsThemBeforeTheTarget) {
    struct Case {
        int from, to;
        Strings labels;
        bool changed;
    };
    for (const Case& c : {
             Case{0, 3, {"Scene 2", "Scene 3", "Scene 1", "Scene 4"}, true},
             Case{3, 0, {"Scene 4", "Scene 1", "Scene 2", "Scene 3"}, true},
             Case{2, 1, {"Scene 1", "Scene 3", "Scene 2", "Scene 4"}, true},
             Case{1, 2, {"Scene 1", "Scene 2", "Scene 3", "Scene 4"}, false},  // already before it
             Case{1, 1, {"Scene 1", "Scene 2", "Scene 3", "Scene 4"}, false},  // onto its own item
         }) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        session_.NewProject();
        // NewProject leaves one scene. The first insert makes scene 2 current, so the text lands
        // there, and the next two inserts follow it in order.
        session_.InsertScene();
        session_.AddText();
        session_.InsertScene();
        session_.InsertScene();
        EXPECT_EQ(session_.MoveScene(c.from, c.to).changed, c.changed);
        EXPECT_EQ(Labels(), c.labels);
        if (!c.changed) continue;
        // The scene travels with its objects.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(session_.Project().GetScene(i)->GetObjectCount(), c.labels[static_cast<size_t>(i)] == "Scene 2" ? 1 : 0);
        // The moved scene becomes the current one.
        EXPECT_EQ(session_.Project().GetScene(session_.CurrentScene())->m_label,
                  "Scene " + std::to_string(c.from + 1));
    }
}

}  // namespace
}  // namespace kino::editing::test
