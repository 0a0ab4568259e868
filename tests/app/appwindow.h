#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTreeWidgetItem>

#include "app/mainview.h"
#include "app/mainwindow.h"
#include "app/scenetreewidget.h"
#include "common/qtapplication.h"
#include "scriptedprompts.h"
#include "widgets/imagebutton.h"
#include "widgets/tabcontrol.h"

namespace kino::app::test {

// Settings go to a scratch file unless the test runner named one.
inline void EnsureApplication() {
    if (qEnvironmentVariableIsEmpty("KINORAMA_SETTINGS"))
        qputenv("KINORAMA_SETTINGS", QDir::temp().filePath("kinorama-app-tests.ini").toLocal8Bit());
    kino::test::EnsureQtApplication();
}

// The main window on a new project, shown, with scripted prompts; no preview window,
// demonstration or recovery copies.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() { EnsureApplication(); }

    void SetUp() override {
        window_ = std::make_unique<CMainWindow>(prompts_, CMainWindow::Options{.preview = false, .shell = false});
        ASSERT_TRUE(window_->Start({}));
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    CMainView& View() { return *window_->View(); }
    CSceneTreeWidget& Tree() { return *View().Tree(); }
    widgets::CTabControl& Tabs() { return *View().Tabs(); }

    void Click(const char* button) {
        widgets::CImageButton* target = View().Button(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr) << button;
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // The tree as "Scene 1[Text,pic.bmp]" per scene.
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < Tree().topLevelItemCount(); ++i) {
            const QTreeWidgetItem* scene = Tree().topLevelItem(i);
            QStringList objects;
            for (int j = 0; j < scene->childCount(); ++j) objects << scene->child(j)->text(0);
            rows << scene->text(0) + "[" + objects.join(',') + "]";
        }
        return rows;
    }

    // The selected item as (scene, object), as the tree shows it.
    std::pair<int, int> Selected() {
        const editing::CSelection at = CSceneTreeWidget::PositionOf(Tree().currentItem());
        return {at.scene, at.object};
    }

    CScriptedPrompts prompts_;
    std::unique_ptr<CMainWindow> window_;
};

}  // namespace kino::app::test

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
