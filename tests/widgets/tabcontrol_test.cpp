// Tabs that can be disabled: a disabled tab is refused by the program and by the mouse,
// and the tab and page that were showing stay.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "widgets/tabcontrol.h"
#include "widgetapp.h"

namespace kino::widgets {
namespace {

// The application comes before the fixture's widgets.
struct WithApplication {
    WithApplication() { test::EnsureApplication(); }
};

class TabControlTest : public ::testing::Test, private WithApplication {
protected:
    void SetUp() override {
        for (const char* text : {"Image", "Text", "Graphic"}) {
            auto* page = new QLabel(QString::fromLatin1(text));
            pages_.push_back(page);
            tabs_.AddTab(page, QString::fromLatin1(text));
        }
        tabs_.resize(400, 300);
        tabs_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs_));
    }

    void Click(int index) {
        QTabBar* bar = tabs_.TabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }

    void ExpectShowing(int index) {
        EXPECT_EQ(tabs_.CurrentIndex(), index);
        EXPECT_EQ(tabs_.TabBar()->currentIndex(), index);
        for (int i = 0; i < tabs_.Count(); ++i)
            EXPECT_EQ(pages_[static_cast<size_t>(i)]->isVisible(), i == index) << "page " << i;
    }

    CTabControl tabs_;
    std::vector<QWidget*> pages_;
};

TEST_F(TabControlTest, FirstTabShowsAndPagesBelongToTheirTabs) {
    EXPECT_EQ(tabs_.Count(), 3);
    ExpectShowing(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs_.Page(i), pages_[static_cast<size_t>(i)]);
    EXPECT_EQ(tabs_.Page(3), nullptr);
}

TEST_F(TabControlTest, SelectingByProgramSwitchesPagesAndTellsOnlyOfChanges) {
    QSignalSpy changed(&tabs_, &CTabControl::CurrentChanged);
    EXPECT_TRUE(tabs_.SelectTab(2));
    ExpectShowing(2);
    EXPECT_TRUE(tabs_.SelectTab(2));  // already selected: success, no signal
    EXPECT_FALSE(tabs_.SelectTab(5));
    EXPECT_FALSE(tabs_.SelectTab(-1));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
}

TEST_F(TabControlTest, DisabledTabIsRefusedByProgramAndByClick) {
    QSignalSpy changed(&tabs_, &CTabControl::CurrentChanged);
    tabs_.EnableTab(1, false);
    EXPECT_FALSE(tabs_.IsTabEnabled(1));
    EXPECT_TRUE(tabs_.IsTabEnabled(2));

    EXPECT_FALSE(tabs_.SelectTab(1));
    ExpectShowing(0);
    Click(1);
    ExpectShowing(0);
    EXPECT_EQ(changed.count(), 0);

    // An enabled tab still follows the mouse, and enabling the tab again lets it be chosen.
    Click(2);
    ExpectShowing(2);
    tabs_.EnableTab(1, true);
    Click(1);
    ExpectShowing(1);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(TabControlTest, DisablingTheShownTabKeepsItShowingAndGreysIt) {
    const QColor normal = tabs_.TabBar()->tabTextColor(0);
    tabs_.EnableTab(0, false);
    ExpectShowing(0);
    EXPECT_NE(tabs_.TabBar()->tabTextColor(0), normal);
    EXPECT_TRUE(tabs_.SelectTab(0));  // already selected
    // The keyboard reaches the bar too, and cannot land on a disabled tab.
    tabs_.EnableTab(2, false);
    tabs_.TabBar()->setCurrentIndex(2);
    ExpectShowing(0);
}

// A container laid out before its pages came (the main window builds its tabs first):
// the row of tabs added later still gets its height, and the page lies below it.
TEST(TabControlLayoutTest, TabsAddedAfterTheFirstLayoutKeepTheirRow) {
    test::EnsureApplication();
    CTabControl tabs;
    tabs.resize(400, 300);
    tabs.layout()->activate();
    auto* page = new QLabel(QStringLiteral("Canvas"));
    tabs.AddTab(page, QStringLiteral("Canvas"));
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    EXPECT_GT(tabs.TabBar()->height(), 0);
    EXPECT_GE(page->mapTo(&tabs, QPoint(0, 0)).y(), tabs.TabBar()->height());
}

}  // namespace
}  // namespace kino::widgets
