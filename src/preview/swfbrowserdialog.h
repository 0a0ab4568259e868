#pragma once

#include <QDialog>
#include <QTimer>
#include <optional>
#include <string>

#include "editing/swfbrowserchoice.h"
#include "preview/swfchoice.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTreeView;
class QTreeWidget;

namespace kino::preview {

class CMovieStage;

// The modal "SwfPreviewer" dialog in which a SWF file is picked: the folder tree, the
// SWF files of the folder chosen there with their sizes, and the selected file playing
// in our player, sound included.
class CSwfBrowserDialog : public QDialog {
    Q_OBJECT

public:
    explicit CSwfBrowserDialog(QWidget* parent = nullptr);

    // Shows the folder in the tree (expanded to, selected and scrolled into view) and
    // lists its files: an absolute path of an existing folder; anything else leaves the
    // tree where it is.
    void Navigate(const QString& folder);

    // The folder shown last (as "Directory:" shows it) and, after OK, the chosen file.
    QString Folder() const;
    QString File() const;

    void accept() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FolderChosen(const QString& folder);
    // Keeps the tree's current folder in view while the folders above it are still
    // being read, until the user takes the tree over.
    void RevealCurrent();
    void ScrollToCurrent();
    void UserTookTree();
    void FileChosen();

    editing::CSwfBrowserChoice choice_;
    std::string selectedPath_;
    bool revealing_ = false;
    QTimer reveal_;
    QLabel* directoryCaption_ = nullptr;
    QLineEdit* directory_ = nullptr;
    QSplitter* frame_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QTreeView* tree_ = nullptr;
    QTreeWidget* files_ = nullptr;
    CMovieStage* stage_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Runs the browser, starting at startFolder when that is an existing absolute folder.
// Nothing when the user cancels.
std::optional<CSwfChoice> BrowseForSwf(QWidget* parent, const QString& startFolder);

}  // namespace kino::preview
