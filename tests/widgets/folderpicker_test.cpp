// The folder picker: it opens in the start folder, gives back the folder chosen, and
// nothing when cancelled.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "widgets/folderpicker.h"
#include "widgetapp.h"

namespace kino::widgets {
namespace {

// Answers the folder dialog once it shows: records the folder it opened in, then either
// chooses the folder named `choose` or cancels.
void AnswerDialog(QString& openedIn, const QString& choose) {
    QTimer::singleShot(0, [&openedIn, choose] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            AnswerDialog(openedIn, choose);  // not shown yet
            return;
        }
        openedIn = dialog->directory().absolutePath();
        if (choose.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(choose);
            static_cast<QDialog*>(dialog)->accept();  // the dialog's own OK
        }
    });
}

TEST(FolderPickerTest, OpensInTheStartFolderAndGivesBackTheChoice) {
    test::EnsureApplication();
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("Publish/Shows"));
    const QString start = root.filePath(QStringLiteral("Publish"));
    const QString wanted = root.filePath(QStringLiteral("Publish/Shows"));

    QString openedIn;
    AnswerDialog(openedIn, wanted);
    const std::optional<QString> chosen = PickFolder(nullptr, QStringLiteral("Publish"), start);
    EXPECT_EQ(openedIn, start);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QDir(*chosen).absolutePath(), wanted);

    AnswerDialog(openedIn, QString());
    EXPECT_EQ(PickFolder(nullptr, QStringLiteral("Publish"), start), std::nullopt);
}

}  // namespace
}  // namespace kino::widgets
