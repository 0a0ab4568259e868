/*
 * Builds and runs a modal dialog for picking a SWF file: a folder tree over a file-system model
 * above the folder's SWF file list on the left, and a player stage on the right. A new current
 * folder in the tree fills the file list and records the folder in choice_, and a new current file
 * row builds selectedPath_ and plays that file in the stage. Navigate selects a start folder and
 * sets revealing_, which re-scrolls to it through a zero-interval timer whenever the model adds or
 * reorders rows. A mouse press, wheel turn, key or scroll-bar action in the tree clears it. accept
 * lets choice_ refuse the selection with a message, and BrowseForSwf reads File and Folder back
 * after exec.
 */
#include "preview/swfbrowserdialog.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

#include "editing/swfbrowserfolder.h"
#include "editing/swfbrowserlayout.h"
#include "editing/swffilelist.h"
#include "preview/moviestage.h"

namespace kino::preview {

namespace {

// The frame's columns and rows as the dialog opens.
constexpr int kLeftColumn = 250;
constexpr int kRightColumn = 350;
constexpr int kTreeHeight = 157;
// Least width and height of the player stage, and least width of the left column.
constexpr int kMinimumPane = 50;
constexpr int kButtonWidth = 75;

// Column indices of the file list; their order must match the header labels set in the
// constructor.
enum FileColumn { kNameColumn, kSizeColumn, kFolderColumn };

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CSwfBrowserDialog::CSwfBrowserDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("SwfPreviewer"));
    setWindowIcon(QApplication::windowIcon());
    setSizeGripEnabled(true);

    directoryCaption_ = new QLabel(tr("Directory:"), this);
    directory_ = new QLineEdit(this);
    directory_->setObjectName("Directory");
    directory_->setReadOnly(true);

    frame_ = new QSplitter(Qt::Horizontal, this);
    auto* left = new QSplitter(Qt::Vertical, frame_);
    folders_ = new QFileSystemModel(this);
    // Folders and drives only, without "." and "..", so the tree lists no files.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QStringLiteral("/"));
    tree_ = new QTreeView(left);
    tree_->setObjectName("Folders");
    tree_->setModel(folders_);
    tree_->setHeaderHidden(true);
    // Only the name column stays visible; the model's other columns are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column) tree_->hideColumn(column);
    // The names column grows with the indentation of deep folders, which then scroll
    // sideways instead of losing their names at the tree's right edge.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    files_ = new QTreeWidget(left);
    files_->setObjectName("Files");
    files_->setRootIsDecorated(false);
    files_->setColumnCount(3);
    files_->setHeaderLabels({tr("Name"), tr("Size"), tr("Directory")});
    // The size header is right-aligned like each row's size text in FolderChosen.
    files_->headerItem()->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    files_->setColumnWidth(kNameColumn, 100);
    files_->setColumnWidth(kSizeColumn, 50);
    files_->setColumnWidth(kFolderColumn, 150);

    stage_ = new CMovieStage(frame_);
    stage_->setObjectName("SwfPreview");
    stage_->setMinimumSize(kMinimumPane, kMinimumPane);
    left->setMinimumWidth(kMinimumPane);
    tree_->setMinimumHeight(20);
    files_->setMinimumHeight(20);
    frame_->setSizes({kLeftColumn, kRightColumn});
    left->setSizes({kTreeHeight, 300});
    // Stretch factor 1 gives extra width to the player and extra height to the file list when the
    // dialog grows.
    frame_->setStretchFactor(1, 1);
    left->setStretchFactor(1, 1);

    ok_ = new QPushButton(tr("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(tr("Cancel"), this);
    connect(ok_, &QPushButton::clicked, this, &CSwfBrowserDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &CSwfBrowserDialog::reject);
    // Fires for clicks and keys and also for Navigate's setCurrentIndex, so navigating lists the
    // folder's files too.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) FolderChosen(folders_->filePath(current));
            });
    connect(files_, &QTreeWidget::currentItemChanged, this, [this] { FileChosen(); });
    // The model reads and sorts folders in the background, and each batch of rows can
    // push the folder shown out of view: it is brought back once the tree has settled
    // the change, for as long as the user has not scrolled, clicked or typed in the tree.
    reveal_.setSingleShot(true);
    // A zero-interval single shot runs after the view has handled the model change; each start
    // restarts it, so a burst of row batches scrolls only once.
    reveal_.setInterval(0);
    connect(&reveal_, &QTimer::timeout, this, [this] { ScrollToCurrent(); });
    connect(folders_, &QFileSystemModel::directoryLoaded, this, [this] { RevealCurrent(); });
    connect(folders_, &QAbstractItemModel::rowsInserted, this, [this] { RevealCurrent(); });
    connect(folders_, &QAbstractItemModel::layoutChanged, this, [this] { RevealCurrent(); });
    // The viewport receives the mouse and wheel events and the tree itself the key presses, so
    // both are watched.
    tree_->viewport()->installEventFilter(this);
    tree_->installEventFilter(this);
    // Scroll-bar clicks and drags count as the user's scrolling; ScrollToCurrent's own setValue
    // emits no actionTriggered, so it does not end revealing.
    for (QScrollBar* bar : {tree_->verticalScrollBar(), tree_->horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { UserTookTree(); });

    directoryCaption_->setGeometry(7, 7, directoryCaption_->sizeHint().width(), 20);
    // This rectangle of the edit is what resizeEvent hands to the layout as its starting point.
    directory_->setGeometry(directoryCaption_->geometry().right() + 6, 5, 400, 22);
    resize(kLeftColumn + kRightColumn, 480);
}

void CSwfBrowserDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QRect edit = directory_->geometry();
    const editing::CSwfBrowserLayout layout = editing::CSwfBrowserLayout::For(
        {width(), height()},
        {edit.left(), edit.top(), edit.left() + edit.width(), edit.top() + edit.height()});
    frame_->setGeometry(layout.frame.left, layout.frame.top, layout.frame.Width(),
                        layout.frame.Height());
    // The layout gives only positions; buttons take a fixed width and Qt's suggested height.
    const int buttonHeight = ok_->sizeHint().height();
    ok_->setGeometry(layout.ok.x, layout.ok.y, kButtonWidth, buttonHeight);
    cancel_->setGeometry(layout.cancel.x, layout.cancel.y, kButtonWidth, buttonHeight);
    directory_->setGeometry(layout.directory.left, layout.directory.top,
                            layout.directory.Width(), layout.directory.Height());
}

void CSwfBrowserDialog::Navigate(const QString& folder) {
    const std::optional<std::string> path = editing::SwfBrowserFolder(folder.toStdString());
    if (!path) return;
    QString target = FromUtf8(*path);
    // "/home/user/" becomes "/home/user", the form of the model's own folder paths; "/" keeps its
    // single slash.
    if (target.size() > 1 && target.endsWith('/')) target.chop(1);
    const QModelIndex index = folders_->index(target);
    // A folder the model cannot index leaves the tree as it is.
    if (!index.isValid()) return;
    // Every folder above is expanded so the target row exists in the view before it becomes
    // current.
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        tree_->expand(above);
    tree_->setCurrentIndex(index);
    tree_->expand(index);
    // Set before RevealCurrent so the timer starts; if the tree has no size yet, showEvent starts
    // it again.
    revealing_ = true;
    RevealCurrent();
}

void CSwfBrowserDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only now has the tree its size, and only a sized tree scrolls right.
    RevealCurrent();
}

bool CSwfBrowserDialog::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            UserTookTree();
            break;
        default:
            break;
    }
    // These events are never swallowed; the filter only watches them.
    return QDialog::eventFilter(watched, event);
}

void CSwfBrowserDialog::RevealCurrent() {
    if (revealing_) reveal_.start();
}

void CSwfBrowserDialog::ScrollToCurrent() {
    const QModelIndex current = tree_->currentIndex();
    // Nothing moves once the user has taken the tree, or with no current folder.
    if (!revealing_ || !current.isValid()) return;
    tree_->scrollTo(current, QAbstractItemView::PositionAtCenter);
    // The tree scrolls whole columns sideways, and the name of a deep folder starts far
    // right of its column's edge: the view moves just enough to show the name whole,
    // keeping as many of the folders above in view as it can, and at least one step of
    // indentation left of the name for the branch it hangs from.
    const QRect row = tree_->visualRect(current);
    const int margin = tree_->indentation();
    // How far the name's right end, plus one indentation step, passes the viewport's right edge.
    const int over =
        row.left() + tree_->sizeHintForIndex(current).width() + margin - tree_->viewport()->width();
    int shift = 0;
    // With indentation 20, viewport 300, row.left 250 and a 120-pixel name, over is 90 and shift
    // is min(90, 230) = 90; with row.left 5 the shift is -15, leaving 20 pixels left of the name.
    if (row.left() < margin) {
        shift = row.left() - margin;
    } else if (over > 0) {
        // Capping at row.left - margin keeps the name's start in view even when the name is wider
        // than the viewport.
        shift = std::min(over, row.left() - margin);
    }
    QScrollBar* sideways = tree_->horizontalScrollBar();
    sideways->setValue(sideways->value() + shift);
}

void CSwfBrowserDialog::UserTookTree() {
    revealing_ = false;
    // A reveal already queued is dropped too.
    reveal_.stop();
}

void CSwfBrowserDialog::FolderChosen(const QString& folder) {
    files_->clear();
    // Cleared first, so no file from the previously shown folder can be accepted.
    selectedPath_.clear();
    for (const editing::CSwfFileRow& row : editing::ReadSwfFileRows(folder.toStdString())) {
        auto* item = new QTreeWidgetItem(files_);
        item->setText(kNameColumn, FromUtf8(row.name));
        item->setText(kSizeColumn, FromUtf8(row.size));
        item->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(kFolderColumn, FromUtf8(row.folder));
    }
    // Recorded even when no file is picked, so Folder() gives the last folder shown.
    choice_.FolderShown(folder.toStdString());
    directory_->setText(folder);
}

void CSwfBrowserDialog::FileChosen() {
    const QTreeWidgetItem* item = files_->currentItem();
    if (item == nullptr) {
        selectedPath_.clear();
        return;
    }
    // The "Directory" column ends in "/".
    selectedPath_ = (item->text(kFolderColumn) + item->text(kNameColumn)).toStdString();
    // selectedPath_ is kept even when the stage cannot load the file.
    if (stage_->Load(selectedPath_)) stage_->Play();
}

QString CSwfBrowserDialog::Folder() const { return FromUtf8(choice_.Folder()); }

QString CSwfBrowserDialog::File() const { return FromUtf8(choice_.File()); }

void CSwfBrowserDialog::accept() {
    // A message means choice_ refuses the selection; the dialog stays open after showing it.
    if (const auto message = choice_.Ok(selectedPath_)) {
        QMessageBox::information(this, FromUtf8(message->caption), FromUtf8(message->text));
        return;
    }
    // Unloading stops the player, sound included, before the dialog closes.
    stage_->Unload();
    QDialog::accept();
}

std::optional<CSwfChoice> BrowseForSwf(QWidget* parent, const QString& startFolder) {
    CSwfBrowserDialog dialog(parent);
    // An empty start folder skips navigation, leaving the tree at its initial place.
    if (!startFolder.isEmpty()) dialog.Navigate(startFolder);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return CSwfChoice{dialog.File(), dialog.Folder()};
}

}  // namespace kino::preview
