// The help: the page of each main tab, and the help window opened at a topic or at the
// contents, or not at all without "ProgramPath" or the page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBrowser>

#include "app/helptopics.h"
#include "app/helpwindow.h"
#include "shellfixture.h"

namespace kino::app {
namespace {

QTextBrowser* OpenHelp() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == QStringLiteral("Kinorama Help"))
            return window->findChild<QTextBrowser*>();
    return nullptr;
}

void CloseHelp() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == QStringLiteral("Kinorama Help")) window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HelpTopicsTest, EachMainTabHasItsPage) {
    const char* topics[] = {"MovieCanvas.htm", "Scene.htm", "ImageProps.htm",
                            "TextProps.htm", "GraphicProps.htm", "AudioProps.htm"};
    for (int tab = 0; tab < 6; ++tab) EXPECT_EQ(HelpTopicForMainTab(tab), QString::fromLatin1(topics[tab]));
    EXPECT_EQ(HelpTopicForMainTab(-1), QString());
    EXPECT_EQ(HelpTopicForMainTab(6), QString());
}

TEST(HelpWindowTest, OpensATopicAndGoesToTheContents) {
    test::CShellFixture shell;
    shell.Write(QStringLiteral("Help/documents/index.htm"),
                "<html><body><h1>Contents</h1><a href=\"Scene.htm\">Scene</a></body></html>");
    shell.Write(QStringLiteral("Help/documents/Scene.htm"),
                "<html><body><h1>The scene page</h1></body></html>");

    ShowHelp(nullptr, QStringLiteral("Scene.htm"));
    QTextBrowser* browser = OpenHelp();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().toLocalFile(), shell.ProgramPath() + QStringLiteral("/Help/documents/Scene.htm"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("The scene page")));

    // The same window shows the contents; going back returns to the topic.
    ShowHelp(nullptr, QString());
    EXPECT_EQ(OpenHelp(), browser);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Contents")));
    browser->backward();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("The scene page")));
    CloseHelp();
}

TEST(HelpWindowTest, NothingWithoutTheProgramPathOrThePage) {
    test::CShellFixture shell;
    shell.Write(QStringLiteral("Help/documents/index.htm"), "<html><body>Contents</body></html>");
    ShowHelp(nullptr, QStringLiteral("Missing.htm"));
    EXPECT_EQ(OpenHelp(), nullptr);
    // An empty "ProgramPath" stands for the build's own data folder, whose help is
    // complete; only a folder without the pages shows that nothing opens.
    shell.SetProgramPath(shell.ProgramPath() + QStringLiteral("/elsewhere"));
    ShowHelp(nullptr, QString());
    EXPECT_EQ(OpenHelp(), nullptr);
    EXPECT_TRUE(HelpPagePath(QStringLiteral("Scene.htm")).endsWith(QStringLiteral("/elsewhere/Help/documents/Scene.htm")));
}

}  // namespace
}  // namespace kino::app
