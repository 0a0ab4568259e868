// The editor's autosave: a change is copied to the recovery folder after the pause, a
// save or a clean exit removes the copy, and at start a crashed editor's copy is
// offered with both files named and restored or removed as the user answers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>

#include "app/autosave.h"
#include "editing/projectworker.h"
#include "model/projectfile.h"
#include "platform/files.h"
#include "shellfixture.h"

namespace kino::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class AutosaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        kino::test::EnsureQtApplication();
        dir_ = fs::temp_directory_path() / ("autosave-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ::setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Folder() const { return (dir_ / "state/kinorama").string(); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()));
    }

    // Answers the next message box with button, after checking that its text holds
    // every one of texts.
    void AnswerNextBox(QMessageBox::StandardButton button, QStringList texts) {
        QTimer::singleShot(0, [this, button, texts] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (const QString& text : texts) EXPECT_TRUE(box->text().contains(text)) << box->text().toStdString();
            ++answered_;
            box->button(button)->click();
        });
    }

    fs::path dir_;
    int answered_ = 0;
};

TEST_F(AutosaveTest, ChangeIsCopiedAfterThePauseAndSaveAndExitRemoveIt) {
    editing::CEditorSession session;
    CAutosave autosave(session);
    autosave.SetDelays(50ms, 1s);
    const std::string copy = autosave.CopyPath().toStdString();
    ASSERT_FALSE(copy.empty());

    session.InsertScene();
    autosave.ProjectChanged();
    EXPECT_FALSE(platform::FileExists(copy));
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::FileExists(copy); }, 5000));
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(copy, bytes);
    EXPECT_EQ(bytes, model::WriteProjectBytes(session.Project()));

    ASSERT_TRUE(session.SaveProjectAs(Path("show.krm")));
    autosave.ProjectSaved();
    EXPECT_FALSE(platform::FileExists(copy));

    // Undone back to the saved state: nothing to recover, so nothing is written.
    session.InsertScene();
    autosave.ProjectChanged();
    session.Undo();
    autosave.ProjectChanged();
    QTest::qWait(200);
    EXPECT_FALSE(platform::FileExists(copy));

    session.InsertScene();
    autosave.ProjectChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::FileExists(copy); }, 5000));
    autosave.CleanExit();
    EXPECT_EQ(FileCount(), 0u);
    // After the exit further changes write nothing.
    autosave.ProjectChanged();
    QTest::qWait(200);
    EXPECT_EQ(FileCount(), 0u);
}

// A worker compiling or publishing the project has it to itself: the copy waits until
// the worker is done, then is written.
TEST_F(AutosaveTest, CopyWaitsWhileAWorkerHasTheProject) {
    editing::CEditorSession session;
    CAutosave autosave(session);
    autosave.SetDelays(50ms, 1s);
    const std::string copy = autosave.CopyPath().toStdString();
    ASSERT_FALSE(copy.empty());
    {
        const editing::CProjectWorkerGuard worker;
        session.InsertScene();
        autosave.ProjectChanged();
        QTest::qWait(600);
        EXPECT_FALSE(platform::FileExists(copy));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform::FileExists(copy); }, 5000));
    autosave.CleanExit();
}

TEST_F(AutosaveTest, CrashedEditorsCopyIsOfferedAndRestored) {
    const std::string original = Path("show.krm");
    {
        editing::CEditorSession crashed;
        ASSERT_TRUE(crashed.SaveProjectAs(original));
        ASSERT_TRUE(crashed.RenameScene(0, "Recovered").changed);
        CAutosave autosave(crashed);
        autosave.SetDelays(10ms, 1s);
        autosave.ProjectChanged();
        const std::string copy = autosave.CopyPath().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform::FileExists(copy); }, 5000));
    }  // gone without a clean exit
    const std::vector<uint8_t> saved = [&] {
        std::vector<uint8_t> bytes;
        platform::ReadWholeFile(original, bytes);
        return bytes;
    }();
    // The file is older than the copy by more than the file system's time stamp grain.
    const auto old = fs::last_write_time(original) - 10s;
    fs::last_write_time(original, old);

    editing::CEditorSession session;
    CAutosave autosave(session);
    AnswerNextBox(QMessageBox::Yes, {QString::fromStdString(original), QStringLiteral("Recovered copy: "),
                                     QString::fromStdString(Folder())});
    EXPECT_TRUE(CAutosave::OfferRecovery(nullptr, session));
    EXPECT_EQ(answered_, 1);
    EXPECT_EQ(session.LinkSceneLabels(), (std::vector<std::string>{"Recovered"}));
    EXPECT_EQ(session.Document().GetPathName(), original);
    EXPECT_TRUE(session.IsModified());
    // The user's file is as it was; the restored project is now this editor's copy alone.
    std::vector<uint8_t> now;
    platform::ReadWholeFile(original, now);
    EXPECT_EQ(now, saved);
    EXPECT_TRUE(platform::FileExists(autosave.CopyPath().toStdString()));
    EXPECT_EQ(FileCount(), 3u);  // this editor's lock, copy and record

    // Nothing is offered twice.
    EXPECT_FALSE(CAutosave::OfferRecovery(nullptr, session));
    EXPECT_EQ(answered_, 1);
}

TEST_F(AutosaveTest, DeclinedCopyIsRemovedAndDamagedOneReported) {
    for (const char* label : {"First", "Second"}) {
        editing::CEditorSession crashed;
        crashed.RenameScene(0, label);
        editing::CRecoveryStore store(Folder());
        ASSERT_TRUE(store.Claim());
        ASSERT_TRUE(store.Write(crashed.Project(), ""));
        if (std::string(label) == "Second") fs::resize_file(store.CopyPath(), 10);
    }
    editing::CEditorSession session;
    CAutosave autosave(session);
    AnswerNextBox(QMessageBox::Ok, {QStringLiteral("cannot be read")});
    QTimer::singleShot(50, [&] { AnswerNextBox(QMessageBox::No, {QStringLiteral("untitled project")}); });
    EXPECT_FALSE(CAutosave::OfferRecovery(nullptr, session));
    EXPECT_EQ(answered_, 2);
    EXPECT_EQ(session.LinkSceneLabels(), (std::vector<std::string>{"Scene 1"}));
    EXPECT_FALSE(session.IsModified());
    // Left: this editor's lock and the damaged copy set aside.
    EXPECT_EQ(FileCount(), 2u);
}

}  // namespace
}  // namespace kino::app
