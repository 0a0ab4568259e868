/*
 * Tests the SWF browser dialog. Navigating to a folder fills the file list with its SWF entries
 * and their sizes. Choosing a row plays that movie in the preview pane and lets OK accept with its
 * file and folder. The folder tree follows each navigation until the folder is current, selected
 * and visible. Each test gets its own temporary folder as TMPDIR and a fresh dialog, and modal
 * message boxes are answered from a zero-interval timer so the test is not blocked.
 */
#include "preview/swfbrowserdialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QFileSystemModel>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "compiler/compilemovie.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "platform/files.h"
#include "preview/moviestage.h"
#include "previewapp.h"

namespace kino::preview {
namespace {

using test::CTempFolder;

// Only the byte count matters; the sizes used sit on the unit boundaries of the size column.
void WriteBytes(const std::string& path, size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// A one-scene movie of a plain background colour.
void WriteMovie(const std::string& path, uint32_t bgr) {
    model::CVFBData project;
    project.m_width = 120;
    project.m_height = 90;
    // The colour is given as 0xBBGGRR, so 0xFF0000 comes out blue, matching the qRgb(0, 0, 255)
    // the preview check expects.
    project.m_bgColor = bgr;
    auto scene = std::make_unique<model::CVFBFrame>();
    scene->m_duration = 1;
    project.AppendScene(std::move(scene));
    const auto movie = compiler::BuildMovie(project, 0, 0);
    ASSERT_EQ(platform::WriteFileAtomically(path, movie->WriteSwfToBytes()),
              platform::FileErrorKind::None);
}

class SwfBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApplication();
        dialog_ = std::make_unique<CSwfBrowserDialog>();
    }

    // Each row as name, size and folder. Sorting makes the test independent of list order; in byte
    // order, upper-case names come first.
    std::vector<std::vector<std::string>> Rows() const {
        std::vector<std::vector<std::string>> rows;
        auto* files = dialog_->findChild<QTreeWidget*>("Files");
        for (int i = 0; i < files->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = files->topLevelItem(i);
            rows.push_back({item->text(0).toStdString(), item->text(1).toStdString(),
                            item->text(2).toStdString()});
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    QTreeWidgetItem* Row(const QString& name) const {
        auto* files = dialog_->findChild<QTreeWidget*>("Files");
        const auto found = files->findItems(name, Qt::MatchExactly, 0);
        // The first exact match in the name column, or null.
        return found.isEmpty() ? nullptr : found.front();
    }

    // Presses OK; a message box it raises is answered and its text returned.
    QString PressOk() {
        QString shown;
        QTimer answer;
        answer.setInterval(0);
        // A message box runs its own modal loop inside click(). The timer fires there, records the
        // text and accepts the box, so click() returns.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        answer.start();
        // The button is found by its text rather than by object name.
        for (auto* button : dialog_->findChildren<QPushButton*>())
            if (button->text() == "OK") button->click();
        // Empty when OK raised no box.
        return shown;
    }

    // Constructed before dialog_, so TMPDIR already points at this folder while the dialog is
    // built, and the folder outlives the dialog.
    CTempFolder folder_;
    std::unique_ptr<CSwfBrowserDialog> dialog_;
};

TEST_F(SwfBrowserTest, AFolderListsItsSwfFilesWithTheirSizes) {
    WriteBytes(folder_.Path("small.swf"), 1024);
    // 1024 bytes show as "1 KB", 1025 also as "1 KB", and 1048577 bytes, just over one megabyte,
    // as "1.00 MB". The upper-case extension is listed, kept.swf.bak is listed too, and notes.txt
    // is not.
    WriteBytes(folder_.Path("LARGE.SWF"), 1048577);
    WriteBytes(folder_.Path("kept.swf.bak"), 1025);
    WriteBytes(folder_.Path("notes.txt"), 10);
    dialog_->Navigate(QString::fromStdString(folder_.Path()));
    // The folder column ends with a slash, unlike the Directory field and Folder().
    const std::string shown = folder_.Path() + "/";
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{{"LARGE.SWF", "1.00 MB", shown},
                                                             {"kept.swf.bak", "1 KB", shown},
                                                             {"small.swf", "1 KB", shown}}));
    EXPECT_EQ(dialog_->findChild<QLineEdit*>("Directory")->text().toStdString(), folder_.Path());
    EXPECT_EQ(dialog_->Folder().toStdString(), folder_.Path());

    // A relative or missing folder leaves the dialog where it was.
    dialog_->Navigate("relative/folder");
    dialog_->Navigate(QString::fromStdString(folder_.Path("missing")));
    EXPECT_EQ(dialog_->Folder().toStdString(), folder_.Path());
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(SwfBrowserTest, OkWantsAFileAndGivesItsPathAndTheFolder) {
    WriteMovie(folder_.Path("blue.swf"), 0xFF0000);
    dialog_->Navigate(QString::fromStdString(folder_.Path()));
    dialog_->show();
    // OK with nothing selected warns and leaves the dialog open and not accepted.
    EXPECT_EQ(PressOk(), "Please select a file or click Cancel.");
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);

    QTreeWidgetItem* row = Row("blue.swf");
    ASSERT_NE(row, nullptr);
    // Making the row current is enough for the preview pane to load and play it.
    row->treeWidget()->setCurrentItem(row);
    // The selected movie plays in the preview pane.
    auto* stage = dialog_->findChild<CMovieStage*>("SwfPreview");
    ASSERT_TRUE(stage->IsLoaded());
    EXPECT_TRUE(stage->Player().IsPlaying());
    const QImage picture = test::Grab(*stage->View());
    EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2), qRgb(0, 0, 255));

    // With a file chosen, OK raises no box and accepts.
    EXPECT_EQ(PressOk(), QString());
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(dialog_->File().toStdString(), folder_.Path("blue.swf"));
    EXPECT_EQ(dialog_->Folder().toStdString(), folder_.Path());
}

// The tree opens at the folder shown, however deep, with that folder current, selected
// and scrolled into view; so does a later navigation. The folder model reads in the
// background, so the tree is watched until it settles.
TEST_F(SwfBrowserTest, TheTreeSelectsAndShowsTheFolderItOpensAt) {
    const std::string deep = folder_.Path("one/two/three/four/five/six/seven");
    std::filesystem::create_directories(deep);
    // Siblings that push the later folder far below the first.
    for (char c = 'a'; c <= 'z'; ++c) std::filesystem::create_directory(folder_.Path("one/") + c);
    const std::string later = folder_.Path("one/z");

    auto* tree = dialog_->findChild<QTreeView*>("Folders");
    ASSERT_NE(tree, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    // Current, selected, and its name readable in the viewport: not below or above it,
    // nor cut off by the indentation of a deep folder.
    const auto shows = [&](const std::string& folder) {
        // Invalid while the model has not yet read that path, which counts as not shown.
        const QModelIndex index = model->index(QString::fromStdString(folder));
        if (!index.isValid() || tree->currentIndex() != index ||
            !tree->selectionModel()->isSelected(index))
            return false;
        const QRect row = tree->visualRect(index);
        const QRect viewport = tree->viewport()->rect();
        // Where the name's text ends. It must fit both its row and the viewport, so the tree has
        // to scroll sideways for a deep folder's indented name.
        const int nameEnd = row.left() + tree->fontMetrics().horizontalAdvance(index.data().toString());
        return row.intersects(viewport) && viewport.contains(row.topLeft()) &&
               viewport.contains(row.bottomLeft()) && nameEnd <= row.right() &&
               nameEnd <= viewport.right();
    };
    const auto settlesOn = [&](const std::string& folder) {
        if (!test::WaitFor([&] { return shows(folder); })) return false;
        // Folders still being read or sorted must not take it out of view again.
        QElapsedTimer settling;
        settling.start();
        // For half a second after the folder first shows, events are processed in 20 ms slices,
        // and the folder must still be shown after each one.
        while (settling.elapsed() < 500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!shows(folder)) return false;
        }
        return true;
    };

    dialog_->Navigate(QString::fromStdString(deep));
    dialog_->show();
    EXPECT_TRUE(settlesOn(deep));
    EXPECT_EQ(dialog_->findChild<QLineEdit*>("Directory")->text().toStdString(), deep);

    // Navigating to a folder far down the list must move the tree again.
    dialog_->Navigate(QString::fromStdString(later));
    EXPECT_TRUE(settlesOn(later));
    EXPECT_EQ(dialog_->findChild<QLineEdit*>("Directory")->text().toStdString(), later);
    EXPECT_EQ(dialog_->Folder().toStdString(), later);
}

}  // namespace
}  // namespace kino::preview
