// The main window around the view: title, undo and redo, the save prompt, opening and
// saving project files, and the widget map for scripted tests.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/tabpage.h"
#include "appwindow.h"
#include "editing/editorsession.h"
#include "editing/usermessage.h"

namespace kino::app::test {
namespace {

// The fixture's window starts untitled and unmodified with one scene and an empty history. The
// test adds two steps, walks the history back to the start and then forward to the end. It checks
// that the menu texts name the step they would undo or redo, and that the modified flag clears
// only when the history is back where it began.
TEST_F(MainWindowTest, UndoAndRedoFollowTheHistoryInMenuTitleAndTree) {
    EXPECT_EQ(window_->windowTitle(), "Untitled[*] - Kinorama");
    EXPECT_FALSE(window_->isWindowModified());
    EXPECT_FALSE(window_->UndoAction()->isEnabled());
    EXPECT_FALSE(window_->RedoAction()->isEnabled());

    Click("InsertScene");
    Click("AddText");
    EXPECT_TRUE(window_->isWindowModified());
    EXPECT_EQ(window_->UndoAction()->text(), "&Undo Add Text");
    EXPECT_TRUE(window_->UndoAction()->isEnabled());

    // The first undo removes only the text. The inserted scene stays, and the selection moves to
    // that scene row itself (object -1), while the redo entry now names the step just undone.
    window_->UndoAction()->trigger();
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[]"}));
    EXPECT_EQ(Selected(), std::make_pair(1, -1));
    EXPECT_EQ(window_->UndoAction()->text(), "&Undo Insert Scene");
    EXPECT_EQ(window_->RedoAction()->text(), "&Redo Add Text");
    // The second undo reaches the starting point: the window reads as unmodified again, and with
    // nothing left to undo the action falls back to its bare text.
    window_->UndoAction()->trigger();
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]"}));
    EXPECT_FALSE(window_->isWindowModified());
    EXPECT_FALSE(window_->UndoAction()->isEnabled());
    EXPECT_EQ(window_->UndoAction()->text(), "&Undo");

    // Two redos replay both steps in their first order. They end with the text object selected
    // (scene 1, object 0), the tabs at index 3 and nothing left to redo.
    window_->RedoAction()->trigger();
    window_->RedoAction()->trigger();
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[Text]"}));
    EXPECT_EQ(Selected(), std::make_pair(1, 0));
    EXPECT_EQ(Tabs().CurrentIndex(), 3);
    EXPECT_TRUE(window_->isWindowModified());
    EXPECT_FALSE(window_->RedoAction()->isEnabled());
}

// Covers the file round trip: the first Save asks for a path, a Cancel at the save prompt keeps
// the unsaved work, a No drops it, and dropping the saved file on the window reopens it.
TEST_F(MainWindowTest, SavedProjectReopensAndTheSavePromptCanCancel) {
    QTemporaryDir folder;
    const QString path = folder.filePath("show.krm");
    Click("InsertScene");
    // The scripted prompts answer the file question that Save raises with this path, so no dialog
    // is shown.
    prompts_.files = {path};
    ASSERT_TRUE(window_->Save());  // no file yet: Save As
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(window_->windowTitle(), "show.krm[*] - Kinorama");
    EXPECT_FALSE(window_->isWindowModified());

    Click("AddAudio");
    // With the scripted answer set to Cancel, NewProject asks exactly once, naming the file, and
    // returns false. The audio that was added after the save stays in the project.
    prompts_.saveAnswer = IUserPrompts::SaveAnswer::Cancel;
    EXPECT_FALSE(window_->NewProject());
    EXPECT_EQ(prompts_.savePrompts, std::vector<QString>({"show.krm"}));
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[New Audio]"}));

    // With the answer No, the unsaved audio is thrown away and the window is back to a new
    // one-scene project with no file name.
    prompts_.saveAnswer = IUserPrompts::SaveAnswer::No;
    ASSERT_TRUE(window_->NewProject());
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]"}));
    EXPECT_EQ(window_->windowTitle(), "Untitled[*] - Kinorama");

    // A project file dropped on the window opens.
    QMimeData dropped;
    // The drag must be accepted on enter before the drop event is sent, as a real drag would do.
    dropped.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window_.get(), &drop);
    // The drop may open the file after sendEvent returns, so the test polls until the tree holds
    // the file's two scenes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tree().topLevelItemCount() == 2; }));
    // The file holds the project as it was at the Save: two empty scenes. The audio added
    // afterwards was never written. Opening leaves the first scene selected, tab 0 current and the
    // window unmodified.
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[]"}));
    EXPECT_EQ(Selected(), std::make_pair(0, -1));
    EXPECT_EQ(Tabs().CurrentIndex(), 0);
    EXPECT_FALSE(window_->isWindowModified());
    EXPECT_TRUE(prompts_.told.empty());
}

// A good file is saved first, and three broken copies of it are then opened in turn: the first
// half of its bytes, plain prose and an empty file. Each attempt must fail with one message under
// the program caption. The open project, its title, its modified flag and its history must all
// stay untouched.
TEST_F(MainWindowTest, ProjectThatCannotBeOpenedLeavesThePreviousOneAsItWas) {
    QTemporaryDir folder;
    const QString good = folder.filePath("good.krm");
    Click("AddText");
    prompts_.files = {good};
    ASSERT_TRUE(window_->SaveAs());
    QFile saved(good);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    saved.close();

    struct Case {
        const char* name;
        QByteArray content;
    };
    // left(size / 2) keeps the first half of the bytes; a 1000-byte save becomes a 500-byte file.
    const Case cases[] = {
        {"cut.krm", bytes.left(bytes.size() / 2)},
        {"words.krm", "This is a letter, not a project.\n"},
        {"empty.krm", {}},
    };
    // The extra unsaved scene makes the open project differ from every file on disk. Finding it
    // still there after each attempt shows that nothing was replaced.
    Click("InsertScene");
    const QString title = window_->windowTitle();
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case's file name to every failure reported in this round.
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();

        // The message list is cleared each round, so the count of one belongs to this case alone.
        prompts_.told.clear();
        EXPECT_FALSE(window_->OpenProjectFile(path));
        ASSERT_EQ(prompts_.told.size(), 1u);
        EXPECT_EQ(prompts_.told[0].caption, editing::kProgramCaption);
        EXPECT_FALSE(prompts_.told[0].text.empty());
        EXPECT_EQ(Rows(), QStringList({"Scene 1[Text]", "Scene 2[]"}));
        EXPECT_EQ(Selected(), std::make_pair(1, -1));
        EXPECT_EQ(window_->windowTitle(), title);
        EXPECT_TRUE(window_->isWindowModified());
        EXPECT_EQ(window_->UndoAction()->text(), "&Undo Insert Scene");
    }
}

// The scene page's requests are driven directly. After InsertScene the current scene is index 1,
// and each request applies to it, except SetAllDurations, which reaches every scene.
TEST_F(MainWindowTest, ScenePageRequestsApplyToTheCurrentScene) {
    Click("InsertScene");
    // static_cast relies on page 1 being a CTabPage; the next line checks that it is the scene
    // page by its object name.
    IViewRequests& requests = static_cast<CTabPage*>(Tabs().Page(1))->Requests();
    EXPECT_EQ(Tabs().Page(1)->objectName(), "ScenePage");

    requests.ApplyScene("Scene 1", 4.5);  // another scene's label: refused, duration taken
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, editing::CEditorSession::kDuplicateLabelMessage);
    requests.ApplyScene("Finale", 4.5);
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Finale[]"}));
    EXPECT_DOUBLE_EQ(window_->Session().Project().GetScene(1)->m_duration, 4.5);

    // SetAllDurations sets both scenes to 2.0. SetSceneDuration then parses the text "7.250" as
    // 7.25 and applies it to the current scene only, which leaves scene 0 at 2.0.
    requests.SetAllDurations(2.0);
    requests.SetSceneDuration("7.250");
    EXPECT_DOUBLE_EQ(window_->Session().Project().GetScene(0)->m_duration, 2.0);
    EXPECT_DOUBLE_EQ(window_->Session().Project().GetScene(1)->m_duration, 7.25);
    // The audio length goes through the scene page's field and its Apply.
    EXPECT_EQ(window_->UndoAction()->text(), "&Undo Scene Properties");
}

// Uses no fixture, so each window gets its own scripted prompts. Start with a path opens that
// project; Start with a missing path returns false after telling the user once.
TEST(MainWindowStartTest, ProjectNamedOnTheCommandLineOpensOrEndsTheProgram) {
    EnsureApplication();
    QTemporaryDir folder;
    const QString path = folder.filePath("two.krm");
    {
        // This first window lives only inside the inner block, so it is destroyed after its save
        // and before a second window opens the file.
        CScriptedPrompts prompts;
        CMainWindow window(prompts, {.preview = false, .shell = false});
        ASSERT_TRUE(window.Start({}));
        window.View()->InsertScene();
        prompts.files = {path};
        ASSERT_TRUE(window.SaveAs());
    }
    CScriptedPrompts prompts;
    CMainWindow opened(prompts, {.preview = false, .shell = false});
    ASSERT_TRUE(opened.Start({path}));
    EXPECT_EQ(opened.View()->Tree()->topLevelItemCount(), 2);
    EXPECT_EQ(opened.windowTitle(), "two.krm[*] - Kinorama");

    // These prompts are shared with the window named opened. The single message therefore also
    // shows that opening two.krm told the user nothing.
    CMainWindow missing(prompts, {.preview = false, .shell = false});
    EXPECT_FALSE(missing.Start({folder.filePath("none.krm")}));
    EXPECT_EQ(prompts.told.size(), 1u);
}

// Returns an empty object when the file cannot be opened, or when it holds no JSON object yet,
// since fromJson then gives a null document. Polls can therefore read the file while it is still
// missing or half written.
QJsonObject ReadMap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Builds [x, y, width, height] with the top-left corner in screen coordinates. For example, an 80
// x 24 button whose corner maps to (52, 71) gives [52, 71, 80, 24].
QJsonArray GlobalBox(const QWidget& widget) {
    const QPoint at = widget.mapToGlobal(QPoint(0, 0));
    return {at.x(), at.y(), widget.width(), widget.height()};
}

// The map variable is set only while the window is built and is unset before Start, so the window
// must take up the path during construction. Later windows in the same run get no map.
TEST(WidgetMapTest, NamesButtonsAndTreeRowsOnTheScreenAfterEachChange) {
    EnsureApplication();
    QTemporaryDir folder;
    const QString path = folder.filePath("map.json");
    qputenv("KINORAMA_WIDGET_MAP", QFile::encodeName(path));
    CScriptedPrompts prompts;
    CMainWindow window(prompts, {.preview = false, .shell = false});
    qunsetenv("KINORAMA_WIDGET_MAP");
    ASSERT_TRUE(window.Start({}));
    window.move(40, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The map is written some time after the window shows, so the test waits until it lists the
    // single scene row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadMap(path)["tree"].toArray().size() == 1; }));

    QTest::mouseClick(window.View()->Button("InsertScene"), Qt::LeftButton);
    // The map is written again after the insert; its tree growing to two rows marks the new
    // version.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadMap(path)["tree"].toArray().size() == 2; }));
    const QJsonObject map = ReadMap(path);
    const QJsonObject widgets = map["widgets"].toObject();
    // Every named button's box in the map must equal the button's live position and size on
    // screen.
    for (const QString& name : CMainView::ButtonNames())
        EXPECT_EQ(widgets[name].toArray(), GlobalBox(*window.View()->Button(name))) << name.toStdString();
    // For these widgets only the shape of the entry is checked: four numbers.
    for (const char* name : {"SceneTree", "MainTabs", "MenuBar", "FileMenu", "ImageTab", "ToolNew", "ScenePage"})
        EXPECT_EQ(widgets[name].toArray().size(), 4) << name;

    // A scene row gives its label, its scene index and object -1. The second row is the inserted
    // Scene 2 at index 1.
    const QJsonObject row = map["tree"].toArray()[1].toObject();
    EXPECT_EQ(row["text"].toString(), "Scene 2");
    EXPECT_EQ(row["scene"].toInt(), 1);
    EXPECT_EQ(row["object"].toInt(), -1);
    CSceneTreeWidget& tree = *window.View()->Tree();
    // Item rectangles are in viewport coordinates, so the corner is mapped to the screen through
    // the viewport and not through the tree widget.
    const QRect rect = tree.visualItemRect(tree.topLevelItem(1));
    const QPoint at = tree.viewport()->mapToGlobal(rect.topLeft());
    EXPECT_EQ(row["rect"].toArray(), QJsonArray({at.x(), at.y(), rect.width(), rect.height()}));
    EXPECT_EQ(map["selected"].toObject(), QJsonObject({{"scene", 1}, {"object", -1}}));
    // The window was built with preview off, and its map holds null for the preview.
    EXPECT_TRUE(map["preview"].isNull());
    EXPECT_EQ(map["window"].toArray()[0].toInt(), window.geometry().x());
    EXPECT_TRUE(map["windows"].toArray().isEmpty());

    // A message box shows up with its buttons.
    QMessageBox question(QMessageBox::Question, "Kinorama", "Delete?", QMessageBox::Yes | QMessageBox::No, &window);
    question.show();
    // A message box shown over the window appears in the map's window list with its title. Its
    // buttons are keyed by their text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadMap(path)["windows"].toArray().size() == 1; }));
    const QJsonObject box = ReadMap(path)["windows"].toArray()[0].toObject();
    EXPECT_EQ(box["title"].toString(), "Kinorama");
    const QAbstractButton* yes = question.button(QMessageBox::Yes);
    EXPECT_EQ(box["items"].toObject()["Yes"].toArray(), GlobalBox(*yes));
}

}  // namespace
}  // namespace kino::app::test
