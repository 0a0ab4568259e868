// The "Scene" tab's page in the main window, typed into and applied as a person would.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

#include "app/scenepage.h"
#include "appwindow.h"
#include "editing/scenepage.h"
#include "shellfixture.h"
#include "widgets/numericedit.h"

namespace kino::app::test {
namespace {

using editing::CEditorSession;

// Fixture for the scene page of the main window; every helper dereferences the widget that
// findChild returns by object name, so each named widget must exist on the page.
class ScenePageTest : public MainWindowTest {
protected:
    CScenePage& Page() { return *View().ScenePage(); }
    QLineEdit& LabelField() { return *Page().findChild<QLineEdit*>("SceneLabel"); }
    // The numeric edit wraps a QLineEdit that takes the typed keys; its text shows two decimals,
    // as "5.00" for a five-second scene.
    QLineEdit& DurationField() { return *Page().findChild<widgets::CNumericEdit*>("SceneDuration")->findChild<QLineEdit*>(); }

    // Focusing and selecting all first makes the typed keys replace the whole text rather than
    // append to it, so typing "Finale" over "Scene 2" leaves "Finale".
    static void Type(QLineEdit& field, const QString& text) {
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, text);
    }
    void PressApply() { QTest::mouseClick(Page().ApplyButton(), Qt::LeftButton); }
    // Making a tree row current is what loads that scene's values into the page.
    void ChooseScene(int index) { Tree().setCurrentItem(Tree().topLevelItem(index)); }
    const model::CVFBFrame& Scene(int index) { return *window_->Session().Project().GetScene(index); }
};

TEST_F(ScenePageTest, TypedLabelAndDurationApplyAsOneStep) {
    Click("InsertScene");
    ChooseScene(0);
    // Passing through scene 0 turns choosing scene 1 into a real change of the current item, so
    // the page reloads even if the inserted scene was already current.
    ChooseScene(1);
    EXPECT_EQ(Tabs().CurrentIndex(), 1);
    EXPECT_EQ(LabelField().text(), "Scene 2");
    EXPECT_EQ(DurationField().text(), "5.00");
    EXPECT_FALSE(Page().ApplyButton()->isEnabled());

    Type(LabelField(), "Finale");
    EXPECT_TRUE(Page().ApplyButton()->isEnabled());
    // Both edits come before one Apply, so the label and the duration form a single undo step, as
    // checked after the undo below.
    Type(DurationField(), "7.25");
    PressApply();
    EXPECT_TRUE(prompts_.told.empty());
    EXPECT_EQ(Scene(1).m_label, "Finale");
    EXPECT_DOUBLE_EQ(Scene(1).m_duration, 7.25);
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Finale[]"}));
    EXPECT_FALSE(Page().ApplyButton()->isEnabled());
    EXPECT_EQ(window_->UndoAction()->text(), "&Undo Scene Properties");

    // One undo takes both back, and the page shows the scene as it was.
    window_->UndoAction()->trigger();
    EXPECT_EQ(Scene(1).m_label, "Scene 2");
    EXPECT_DOUBLE_EQ(Scene(1).m_duration, 5.0);
    EXPECT_EQ(window_->UndoAction()->text(), "&Undo Insert Scene");
    EXPECT_EQ(LabelField().text(), "Scene 2");
    EXPECT_EQ(DurationField().text(), "5.00");

    // Choosing another scene loads its values and drops what was typed.
    Type(LabelField(), "Unapplied");
    ChooseScene(0);
    EXPECT_EQ(LabelField().text(), "Scene 1");
    EXPECT_FALSE(Page().ApplyButton()->isEnabled());
}

TEST_F(ScenePageTest, DuplicateLabelIsRefusedAndPutBackWhileTheDurationApplies) {
    Click("InsertScene");
    // After the insert the page shows scene 2, so typing "Scene 1" repeats the first scene's
    // label.
    Type(LabelField(), "Scene 1");
    Type(DurationField(), "9");
    PressApply();
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, CEditorSession::kDuplicateLabelMessage);
    // Only the label is refused and restored; the duration of 9 still applies and is shown as
    // "9.00".
    EXPECT_EQ(LabelField().text(), "Scene 2");
    EXPECT_EQ(Scene(1).m_label, "Scene 2");
    EXPECT_DOUBLE_EQ(Scene(1).m_duration, 9.0);
    EXPECT_EQ(DurationField().text(), "9.00");
    EXPECT_EQ(Rows(), QStringList({"Scene 1[]", "Scene 2[]"}));
}

TEST_F(ScenePageTest, DurationOutsideItsRangeIsRefusedAndLeavesTheScene) {
    // 600 lies outside the allowed duration range, so Apply is refused, the scene keeps 5.0, Apply
    // stays enabled and no undo step is added.
    Type(DurationField(), "600");
    PressApply();
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, editing::CScenePage::kRangeMessage);
    EXPECT_DOUBLE_EQ(Scene(0).m_duration, 5.0);
    EXPECT_TRUE(Page().ApplyButton()->isEnabled());
    EXPECT_FALSE(window_->UndoAction()->isEnabled());
}

TEST_F(ScenePageTest, SetAllDurationsAsksWithThePageDuration) {
    Click("InsertScene");
    Type(DurationField(), "3");
    QPushButton* setAll = Page().findChild<QPushButton*>("SetAllDurations");
    ASSERT_NE(setAll, nullptr);
    // The first question is answered No, so nothing changes. The second is answered Yes, so both
    // scenes take the page's 3.00, even though the first scene still stores 5.
    prompts_.answers = {false, true};
    QTest::mouseClick(setAll, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(Scene(0).m_duration, 5.0);
    QTest::mouseClick(setAll, Qt::LeftButton);
    ASSERT_EQ(prompts_.asked.size(), 2u);
    EXPECT_EQ(prompts_.asked[1].text, "Do you want to set all scene durations to 3.00?");
    EXPECT_DOUBLE_EQ(Scene(0).m_duration, 3.0);
    EXPECT_DOUBLE_EQ(Scene(1).m_duration, 3.0);
    EXPECT_EQ(window_->UndoAction()->text(), "&Undo Set All Durations");
}

TEST_F(ScenePageTest, AudioLengthIsPutIntoTheFieldAndAppliedWithTheTypedLabel) {
    Type(LabelField(), "Opening");
    // The request goes through the view's IViewRequests interface. The duration string applies at
    // once, together with the label typed earlier, without pressing Apply.
    static_cast<IViewRequests&>(View()).SetSceneDuration("12.345");
    EXPECT_DOUBLE_EQ(Scene(0).m_duration, 12.345);
    EXPECT_EQ(Scene(0).m_label, "Opening");
}

TEST_F(ScenePageTest, HelpOpensTheScenePage) {
    // A separate shell fixture writes the help pages, and its program path is what the browser's
    // source is compared against.
    CShellFixture shell;
    shell.Write(QStringLiteral("Help/documents/index.htm"), "<html><body>Contents</body></html>");
    shell.Write(QStringLiteral("Help/documents/Scene.htm"), "<html><body>Scene</body></html>");
    auto* help = Page().findChild<widgets::CImageButton*>("Help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->toolTip(), "Help on Current Content");
    QTest::mouseClick(help, Qt::LeftButton);
    QTextBrowser* browser = nullptr;
    // The help window is found among the visible top-level widgets by its title.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == QStringLiteral("Kinorama Help"))
            browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().toLocalFile(), shell.ProgramPath() + QStringLiteral("/Help/documents/Scene.htm"));
    // Closing the help window keeps it from being found by later tests.
    browser->window()->close();
}

}  // namespace
}  // namespace kino::app::test
