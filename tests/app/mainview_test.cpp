// The main view driven as a person would: its buttons, tabs and the scene tree's editing,
// with questions answered from a script.

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTabBar>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include "app/copyscenedlg.h"
#include "appwindow.h"
#include "editing/editorsession.h"

namespace kino::app::test {
namespace {

using editing::CEditorSession;

// The project starts with one scene and the first tab shown; inserting selects the new scene and
// switches to tab 1.
TEST_F(MainWindowTest, InsertSceneButtonAddsTheNextNumberAfterTheCurrentScene) {
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]"}));
    EXPECT_EQ(Tabs().CurrentIndex(), 0);

    Click("InsertScene");
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[]"}));
    EXPECT_EQ(Selected(), std::make_pair(1, -1));
    EXPECT_EQ(Tabs().CurrentIndex(), 1);

    // The new scene goes after the current one, numbered by the counter.
    Tree().setCurrentItem(Tree().topLevelItem(0));
    Click("InsertScene");
    // The label is "Scene 3" though the scene sits second, so labels follow the insert counter,
    // not the position.
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 3[]", "Scene 2[]"}));
    EXPECT_EQ(Selected(), std::make_pair(1, -1));
}

TEST_F(MainWindowTest, DeleteSceneAsksFirstAndKeepsTheLastScene) {
    // With one scene left the session only tells, asking nothing, and the caption names the
    // command.
    Click("DeleteScene");
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, CEditorSession::kLastSceneMessage);
    EXPECT_EQ(prompts_.told[0].caption, "Kinorama - Delete Scene");
    EXPECT_TRUE(prompts_.asked.empty());

    Click("InsertScene");
    // Answers are used in order: the first delete is declined and changes nothing, the second is
    // accepted.
    prompts_.answers = {false, true};
    Click("DeleteScene");
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[]"}));
    Click("DeleteScene");
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]"}));
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(prompts_.asked[1].text, CEditorSession::kDeleteSceneQuestion);
    // Deleting the second scene leaves the selection on the remaining one.
    EXPECT_EQ(Selected(), std::make_pair(0, -1));
}

TEST_F(MainWindowTest, ClickOnADisabledTabLeavesTheShownTab) {
    QTabBar& bar = *Tabs().TabBar();
    // Clicks the centre of the tab's rectangle on the bar instead of setting the index, so a
    // disabled tab gets a real click.
    const auto clickTab = [&](int index) { QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center()); };

    clickTab(2);  // "Image", disabled while a scene is selected
    EXPECT_EQ(Tabs().CurrentIndex(), 0);
    clickTab(1);
    EXPECT_EQ(Tabs().CurrentIndex(), 1);

    Click("AddText");
    EXPECT_EQ(Rows(), QStringList({"Scene 1[Text]"}));
    EXPECT_EQ(Tabs().CurrentIndex(), 3);
    // With a text selected, only tabs 0 and 1 and the text's tab 3 are enabled.
    for (int tab = 0; tab < 6; ++tab) EXPECT_EQ(Tabs().IsTabEnabled(tab), tab < 2 || tab == 3) << tab;
    clickTab(2);
    EXPECT_EQ(Tabs().CurrentIndex(), 3);
    clickTab(0);
    EXPECT_EQ(Tabs().CurrentIndex(), 0);

    // Choosing the scene again disables the object's tab and shows the scene's.
    Tree().setCurrentItem(Tree().topLevelItem(0));
    EXPECT_EQ(Tabs().CurrentIndex(), 1);
    EXPECT_FALSE(Tabs().IsTabEnabled(3));
}

TEST_F(MainWindowTest, AddImageTakesThePictureChosenInTheFileDialog) {
    QTemporaryDir folder;
    const QString picture = folder.filePath("pic.bmp");
    QImage pixels(8, 6, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(picture, "BMP"));

    // An empty path stands for a cancelled dialog; nothing is added, but the filters handed to the
    // dialog are still recorded.
    prompts_.files = {QString()};  // cancelled
    Click("AddImage");
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]"}));
    // The first filter, chosen at the start, offers every kind of picture the library reads.
    const QString first = prompts_.lastFilters.value(0);
    EXPECT_TRUE(first.startsWith("All Supported Image files"));
    // Takes the text after the first "(" without its last character and splits it at spaces, so a
    // filter like "Name (*.a *.b)" gives the patterns "*.a" and "*.b".
    const QStringList patterns = first.section('(', 1).chopped(1).split(' ');
    for (const char* file : {"a.jpg", "b.JPEG", "c.bmp", "d.png", "e.GIF"}) EXPECT_TRUE(QDir::match(patterns, file)) << file;

    Click("AddText");
    prompts_.files = {picture};
    Click("AddImage");
    EXPECT_TRUE(prompts_.told.empty());
    // The new image is listed before the text that was already there and becomes the selection.
    EXPECT_EQ(Rows(), QStringList({"Scene 1[pic.bmp,Text]"}));
    EXPECT_EQ(Selected(), std::make_pair(0, 0));
    EXPECT_EQ(CSceneTreeWidget::KindOf(Tree().currentItem()), editing::kTreeImage);
    EXPECT_EQ(Tabs().CurrentIndex(), 2);
}

TEST_F(MainWindowTest, CopySceneDialogStaysOpenOnAnInvalidFieldAndFillsUpToTheTarget) {
    Click("InsertScene");
    // The first try, with target 0, is refused with a message and the dialog stays open; the
    // second fills the two scenes up to scene 5, adding three and selecting the last.
    prompts_.copyTries = {{1, 0}, {1, 5}};
    Click("CopyScene");
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].caption, "Kinorama - Copy To Field Invalid");
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[]", "Scene 3[]", "Scene 4[]", "Scene 5[]"}));
    EXPECT_EQ(Selected(), std::make_pair(4, -1));
}

// Runs what the tree handed on for later: the editor's commit, then the view's command.
void Settle() {
    // Each round runs events posted during the one before, so a chain of up to three deferred
    // steps completes before the test reads the tree.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

// Ends an in-place edit of item with text, as typing and Return would.
void EditItem(CSceneTreeWidget& tree, QTreeWidgetItem* item, const QString& text) {
    tree.editItem(item);
    // The in-place editor is a QLineEdit child of the viewport; Return commits it, and the rename
    // itself runs later, hence the Settle.
    auto* editor = tree.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
}

TEST_F(MainWindowTest, RenamingInTheTreeRefusesADuplicateSceneLabel) {
    Click("AddAudio");
    Click("InsertScene");
    EditItem(Tree(), Tree().topLevelItem(0), "Intro");
    // The rename is recorded as its own undo step.
    EXPECT_EQ(Rows(), QStringList({"Intro[New Audio]", "Scene 2[]"}));
    EXPECT_EQ(window_->UndoAction()->text(), "&Undo Rename Scene");

    // Renaming the second scene to a label already used is refused with one message and the rows
    // stay unchanged.
    EditItem(Tree(), Tree().topLevelItem(1), "Intro");
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, CEditorSession::kDuplicateLabelMessage);
    EXPECT_EQ(Rows(), QStringList({"Intro[New Audio]", "Scene 2[]"}));

    // Only scenes and texts can be edited: the audio item opens no editor.
    Tree().editItem(Tree().topLevelItem(0)->child(0));
    EXPECT_EQ(Tree().viewport()->findChild<QLineEdit*>(), nullptr);
}

TEST_F(MainWindowTest, ObjectDroppedOntoASceneMovesIntoThatScene) {
    Click("AddText");
    Click("AddAudio");
    Click("InsertScene");
    ASSERT_EQ(Rows(), QStringList({"Scene 1[New Audio,Text]", "Scene 2[]"}));

    // The drag starts on the text, which becomes the selected item.
    Tree().setCurrentItem(Tree().topLevelItem(0)->child(1));
    QAbstractItemModel& model = *Tree().model();
    // QAbstractItemModel::mimeData returns a new object the caller owns, so it is deleted after
    // the drop has been handled.
    QMimeData* dragged = model.mimeData({model.index(1, 0, model.index(0, 0))});
    const QPoint target = Tree().visualItemRect(Tree().topLevelItem(1)).center();
    // The drop goes where the drag entered.
    QDragEnterEvent enter(target, Qt::MoveAction, dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Tree().viewport(), &enter);
    // The enter event goes first because the tree decides there whether it takes the drag; the
    // assertion stops the test if it refuses.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(target, Qt::MoveAction, dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Tree().viewport(), &drop);
    Settle();
    delete dragged;

    EXPECT_EQ(Rows(), QStringList({"Scene 1[New Audio]", "Scene 2[Text]"}));
    // The moved object stays selected at its new place in the second scene.
    EXPECT_EQ(Selected(), std::make_pair(1, 0));
    EXPECT_EQ(window_->UndoAction()->text(), "&Undo Move Object");
}

TEST_F(MainWindowTest, TreeKeysRunTheCommandsOfTheSelectedItem) {
    // With the scene selected, Insert adds a scene.
    QTest::keyClick(&Tree(), Qt::Key_Insert);
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[]"}));

    Click("AddText");
    QTest::keyClick(&Tree(), Qt::Key_Insert);  // nothing on an object
    // Copy on the text and paste with the text still selected put the copy in the same scene.
    QTest::keyClick(&Tree(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&Tree(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[Text,Text]"}));

    prompts_.answers = {true};
    QTest::keyClick(&Tree(), Qt::Key_Delete);
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[Text]"}));
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "Are you sure you want to delete the selected object - Text?");

    QTest::keyClick(&Tree(), Qt::Key_X, Qt::ControlModifier);  // cut: nothing happens on a scene
    Tree().setCurrentItem(Tree().topLevelItem(1)->child(0));
    QTest::keyClick(&Tree(), Qt::Key_X, Qt::ControlModifier);
    Tree().setCurrentItem(Tree().topLevelItem(0));
    // Pasting on the first scene moves the text that was cut from the second scene into it.
    QTest::keyClick(&Tree(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Rows(), QStringList({"Scene 1[Text]", "Scene 2[]"}));
}

// The context menu that a right click on item opens, as "text" or "(text)" when greyed;
// the menu is closed again unused.
QStringList ContextMenu(CSceneTreeWidget& tree, QTreeWidgetItem* item) {
    QStringList shown;
    // sendEvent does not return while the menu runs its own event loop; the zero timer fires
    // inside that loop, reads the open popup's actions and closes it so sendEvent returns.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            // Mnemonic ampersands are removed so entries compare as plain words.
            const QString text = action->text().remove('&');
            shown << (action->isEnabled() ? text : "(" + text + ")");
        }
        menu->close();
    });
    const QPoint at = tree.visualItemRect(item).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(tree.viewport(), &click);
    return shown;
}

TEST_F(MainWindowTest, ContextMenuOffersWhatTheClickedItemAllows) {
    Click("AddText");
    Click("InsertScene");
    // A scene's menu has no Cut, Copy or Paste entries, and the right click also moves the
    // selection to the clicked item.
    EXPECT_EQ(ContextMenu(Tree(), Tree().topLevelItem(0)), QStringList({"Delete", "Insert Scene", "Copy Scene"}));
    EXPECT_EQ(Selected(), std::make_pair(0, -1));
    EXPECT_EQ(ContextMenu(Tree(), Tree().topLevelItem(0)->child(0)),
              QStringList({"Cut", "Copy", "(Paste)", "Delete", "Insert Scene", "Copy Scene"}));
    EXPECT_EQ(Selected(), std::make_pair(0, 0));
    // Once the text is copied, the other scene's menu offers Paste enabled.
    View().Copy();
    EXPECT_EQ(ContextMenu(Tree(), Tree().topLevelItem(1)),
              QStringList({"Paste", "Delete", "Insert Scene", "Copy Scene"}));
}

TEST(CopySceneDlgTest, KeepsTheOptionsExclusiveAndStaysOpenWhileApplyRefuses) {
    // No window fixture is used here, so the application object must be made first.
    EnsureApplication();
    // With these arguments the From list is expected to hold three entries showing "2", with "3"
    // in To.
    editing::CCopySceneDialog values(3, 1);
    std::vector<std::pair<int, int>> tried;
    bool accept = false;
    // The callback records each tried pair and returns accept, which decides whether the dialog
    // closes.
    CCopySceneDlg dialog(values, [&](const editing::CCopySceneDialog& v) {
        tried.emplace_back(v.m_from, v.m_to);
        return accept;
    });
    auto* from = dialog.findChild<QComboBox*>("From");
    auto* to = dialog.findChild<QLineEdit*>("To");
    auto* continueFromEnd = dialog.findChild<QCheckBox*>("ContinueFromEnd");
    auto* copyEffects = dialog.findChild<QCheckBox*>("CopyEffects");
    ASSERT_TRUE(from && to && continueFromEnd && copyEffects);
    EXPECT_EQ(from->count(), 3);
    EXPECT_EQ(from->currentText(), "2");
    EXPECT_EQ(to->text(), "3");
    EXPECT_TRUE(continueFromEnd->isChecked());
    EXPECT_FALSE(copyEffects->isEnabled());

    continueFromEnd->click();
    // Continue From End and Copy Effects exclude each other: unticking one enables the other, and
    // ticking that one disables and unticks the first.
    EXPECT_TRUE(copyEffects->isEnabled());
    copyEffects->click();
    EXPECT_TRUE(values.CopyEffects());
    EXPECT_FALSE(continueFromEnd->isEnabled());
    EXPECT_FALSE(continueFromEnd->isChecked());

    // open() shows the dialog without blocking, so accept can be called straight afterwards.
    dialog.open();
    to->setText("0");
    dialog.accept();
    // The refused apply keeps the dialog open, but the try is still recorded.
    EXPECT_TRUE(dialog.isVisible());
    from->setCurrentText("3");
    to->setText("9");
    accept = true;
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Both tries reached the callback in order, the refused one with target 0.
    EXPECT_EQ(tried, (std::vector<std::pair<int, int>>{{2, 0}, {3, 9}}));
}

}  // namespace
}  // namespace kino::app::test
