// The demonstration prompt: when it comes, what each answer writes to "ShowDemo", and
// that "Yes" starts the tutorial as a second editor on the tutorial project.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "app/demoprompt.h"
#include "app/demopromptdialog.h"
#include "app/tutorial.h"
#include "shellfixture.h"

namespace kino::app {
namespace {

// Reads the setting each time, so it always reflects what the dialog last wrote.
int32_t ShowDemo() { return platform::CAppSettings().ReadNumber("ShowDemo"); }

TEST(DemoPromptTest, OfferedUnlessShowDemoIsZero) {
    // Each test builds its own shell fixture, which also records the arguments of any editor the
    // prompt starts.
    test::CShellFixture shell;
    EXPECT_TRUE(ShouldOfferDemonstration());  // missing reads as -1
    platform::CAppSettings().WriteNumber("ShowDemo", 1);
    EXPECT_TRUE(ShouldOfferDemonstration());
    platform::CAppSettings().WriteNumber("ShowDemo", 0);
    // Only a stored 0 stops the prompt; 1 and a missing value both keep offering it.
    EXPECT_FALSE(ShouldOfferDemonstration());
}

TEST(DemoPromptTest, HasItsTextsAndYesIsTheDefault) {
    test::CShellFixture shell;
    CDemoPromptDialog prompt;
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Demonstration"));
    // The expected text is compared exactly as it is spelt.
    EXPECT_EQ(prompt.DontAsk()->text(), QStringLiteral("Don't ask me agian."));
    EXPECT_FALSE(prompt.DontAsk()->isChecked());
    EXPECT_TRUE(prompt.YesButton()->isDefault());
    EXPECT_EQ(prompt.NoButton()->text(), QStringLiteral("No"));
}

TEST(DemoPromptTest, YesWithTheBoxTickedStartsTheTutorialAndStopsThePrompt) {
    test::CShellFixture shell;
    CDemoPromptDialog prompt;
    prompt.show();
    // The click lands 6 pixels from the left, on the box itself rather than on its label.
    QTest::mouseClick(prompt.DontAsk(), Qt::LeftButton, Qt::NoModifier, QPoint(6, prompt.DontAsk()->height() / 2));
    ASSERT_TRUE(prompt.DontAsk()->isChecked());
    QTest::mouseClick(prompt.YesButton(), Qt::LeftButton);
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    // Yes with the box ticked writes 0, so the prompt is not offered again.
    EXPECT_EQ(ShowDemo(), 0);
    EXPECT_FALSE(ShouldOfferDemonstration());
    // The path keeps its blanks: it is one argument.
    EXPECT_EQ(shell.EditorArguments(), shell.ProgramPath() + QStringLiteral("/Demo/Tutorial.krm\n"));
}

TEST(DemoPromptTest, NoOrClosingWritesOneAndStartsNothing) {
    // Both ways of rejecting are tested, each with a new fixture and dialog so no setting carries
    // over.
    for (const bool byEscape : {false, true}) {
        test::CShellFixture shell;
        CDemoPromptDialog prompt;
        prompt.show();
        if (byEscape)
            QTest::keyClick(&prompt, Qt::Key_Escape);
        else
            QTest::mouseClick(prompt.NoButton(), Qt::LeftButton);
        EXPECT_EQ(prompt.result(), QDialog::Rejected);
        EXPECT_EQ(ShowDemo(), 1) << "by escape " << byEscape;
        EXPECT_TRUE(ShouldOfferDemonstration());
        // An empty result means no editor was started.
        EXPECT_EQ(shell.EditorArguments(300), QString());
    }
}

TEST(DemoPromptTest, NoWithTheBoxTickedWritesZero) {
    test::CShellFixture shell;
    CDemoPromptDialog prompt;
    prompt.show();
    // The box is ticked directly here; No still honours it and writes 0 rather than 1.
    prompt.DontAsk()->setChecked(true);
    QTest::mouseClick(prompt.NoButton(), Qt::LeftButton);
    EXPECT_EQ(ShowDemo(), 0);
}

TEST(TutorialTest, ProgramPathWithATrailingSeparatorNamesTheSameProject) {
    test::CShellFixture shell;
    // With a separator added to the end, the argument still has a single "/" before Demo.
    shell.SetProgramPath(shell.ProgramPath() + QStringLiteral("/"));
    StartTutorial();
    EXPECT_EQ(shell.EditorArguments().toStdString(), (shell.ProgramPath() + QStringLiteral("/Demo/Tutorial.krm\n")).toStdString());
}

// The editor that the demonstration starts opens the tutorial and must not offer the
// demonstration again, or every Yes would start one more editor.
TEST(TutorialTest, KnowsTheTutorialProjectHoweverItsPathIsSpelt) {
    test::CShellFixture shell;
    const std::string tutorial = shell.Write(QStringLiteral("Demo/Tutorial.krm"), "project").toStdString();
    const std::string other = shell.Write(QStringLiteral("Demo/Other.krm"), "project").toStdString();
    EXPECT_TRUE(IsTutorialProject(tutorial));
    // The path with ".." and "." still matches, so the check compares resolved paths, not
    // spellings.
    EXPECT_TRUE(IsTutorialProject(shell.ProgramPath().toStdString() + "/Demo/../Demo/./Tutorial.krm"));
    EXPECT_FALSE(IsTutorialProject(other));
    EXPECT_FALSE(IsTutorialProject(""));  // an untitled project
    // Without a program path the real tutorial file is no longer recognised.
    shell.SetProgramPath({});
    EXPECT_FALSE(IsTutorialProject(tutorial));
}

}  // namespace
}  // namespace kino::app
