/*
 * Shows the scene tree and turns user actions into signals instead of changing items. Fill
 * rebuilds the items from rows with m_filling set, so selection changes during the rebuild are not
 * reported. Each item stores its kind under kKindRole. PositionOf and ItemAt convert between items
 * and scene/object indices. In-place edits, keys, right clicks and drops inside the tree come out
 * as signals carrying positions, and the items stay as they are until the next Fill.
 */
#include "app/scenetreewidget.h"

#include <functional>

#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>

#include "app/qtext.h"
#include "app/treeicons.h"
#include "editing/treekind.h"

namespace kino::app {

namespace {

// The role under which each item keeps its tree kind; KindOf reads it back.
constexpr int kKindRole = Qt::UserRole;

// Ends an in-place edit by handing the text on instead of writing it into the item: the
// session decides whether the new label or text is taken.
class CRenameDelegate : public QStyledItemDelegate {
public:
    using Commit = std::function<void(const QModelIndex&, const QString&)>;
    CRenameDelegate(QObject* parent, Commit commit) : QStyledItemDelegate(parent), m_commit(std::move(commit)) {}

    // The model argument is ignored, so the item keeps its old text until the tree is filled
    // again; an editor that is not a QLineEdit reports nothing.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) m_commit(index, line->text());
    }

private:
    Commit m_commit;
};

}  // namespace

CSceneTreeWidget::CSceneTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only by the edit key or a double-click, and a double-click does not also fold
    // the item.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // The delegate turns a finished edit into RenameRequested at the edited item's scene and
    // object position.
    setItemDelegate(new CRenameDelegate(this, [this](const QModelIndex& index, const QString& text) {
        const editing::CSelection at = PositionOf(itemFromIndex(index));
        emit RenameRequested(at.scene, at.object, text);
    }));
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { CurrentChanged(current); });
}

void CSceneTreeWidget::Fill(const std::vector<editing::CSceneTreeRow>& rows, const editing::CSelection& selected) {
    // m_filling silences CurrentChanged while clear and setCurrentItem move the current item.
    m_filling = true;
    clear();
    for (const editing::CSceneTreeRow& row : rows) {
        auto* scene = new QTreeWidgetItem(this, {FromProjectText(row.label)});
        scene->setIcon(0, TreeIcon(editing::kTreeScene));
        scene->setData(0, kKindRole, editing::kTreeScene);
        scene->setFlags(scene->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        for (const editing::CSceneTreeRow::Object& object : row.objects) {
            auto* item = new QTreeWidgetItem(scene, {FromProjectText(object.text)});
            item->setIcon(0, TreeIcon(object.kind));
            item->setData(0, kKindRole, object.kind);
            // Only text objects may be renamed in place; for every other kind the editable flag is
            // cleared, whatever the default flags hold.
            Qt::ItemFlags flags = item->flags() | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
            if (object.kind == editing::kTreeText) flags |= Qt::ItemIsEditable;
            else flags &= ~Qt::ItemIsEditable;
            item->setFlags(flags);
        }
    }
    expandAll();
    // A selection outside the new rows selects nothing, because ItemAt then returns nullptr.
    if (QTreeWidgetItem* item = ItemAt(selected)) {
        setCurrentItem(item);
        scrollToItem(item);
    }
    m_filling = false;
}

editing::CSelection CSceneTreeWidget::PositionOf(const QTreeWidgetItem* item) {
    // No item maps to {-1, -1}.
    if (item == nullptr) return {-1, -1};
    // The tree has only two levels, so an item with a parent is an object. For example, the third
    // child of the second scene gives {1, 2}.
    if (const QTreeWidgetItem* scene = item->parent()) {
        const QTreeWidget* tree = item->treeWidget();
        return {tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(scene)),
                scene->indexOfChild(const_cast<QTreeWidgetItem*>(item))};
    }
    return {item->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)), -1};
}

QTreeWidgetItem* CSceneTreeWidget::ItemAt(const editing::CSelection& position) const {
    QTreeWidgetItem* scene = topLevelItem(position.scene);
    // A negative object index means the scene itself; an out-of-range index gives nullptr.
    if (scene == nullptr || position.object < 0) return scene;
    return scene->child(position.object);
}

int CSceneTreeWidget::KindOf(const QTreeWidgetItem* item) {
    // No item counts as a scene.
    return item != nullptr ? item->data(0, kKindRole).toInt() : editing::kTreeScene;
}

void CSceneTreeWidget::CurrentChanged(QTreeWidgetItem* current) {
    if (m_filling || current == nullptr) return;
    const editing::CSelection at = PositionOf(current);
    emit ItemChosen(at.scene, at.object);
}

void CSceneTreeWidget::keyPressEvent(QKeyEvent* event) {
    // While an in-place edit runs, every key is left to the base class, so Delete or Paste act on
    // the edit text.
    if (state() != QAbstractItemView::EditingState) {
        // Insert and Delete count only with no modifier; Cut, Copy and Paste follow the platform's
        // key sequences.
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            emit InsertKeyPressed();
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            emit DeleteKeyPressed();
            return;
        }
        if (event->matches(QKeySequence::Cut)) {
            emit CutRequested();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            emit CopyRequested();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            emit PasteRequested();
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}

void CSceneTreeWidget::contextMenuEvent(QContextMenuEvent* event) {
    // A right click on empty space does nothing. On a different item it makes that item current,
    // which emits ItemChosen before the menu is requested.
    QTreeWidgetItem* item = itemAt(event->pos());
    if (item == nullptr) return;
    setCurrentItem(item);
    emit ContextMenuRequested(event->globalPos());
}

// Drags only the current item and only as a move, whatever actions the base class offers.
void CSceneTreeWidget::startDrag(Qt::DropActions) {
    QTreeWidgetItem* item = currentItem();
    if (item == nullptr) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData({item}));
    // The drag image: the item as the tree draws it.
    const QRect rect = visualItemRect(item);
    if (!rect.isEmpty()) {
        drag->setPixmap(viewport()->grab(rect));
        // The hot spot sits 8 pixels in from the left edge, halfway down the item.
        drag->setHotSpot(QPoint(8, rect.height() / 2));
    }
    // The move itself is carried out by the session on drop; the items are filled
    // again from the project, so nothing is removed here whatever exec returns.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void CSceneTreeWidget::dragEnterEvent(QDragEnterEvent* event) {
    // Files go on to the main window, which opens projects dropped on it.
    if (event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QTreeWidget::dragEnterEvent(event);
    // Any other data is accepted here; dragMoveEvent decides position by position.
    event->acceptProposedAction();
}

void CSceneTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
    // A position over an item accepts the drop; empty space refuses it.
    if (itemAt(event->position().toPoint()) != nullptr) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CSceneTreeWidget::dropEvent(QDropEvent* event) {
    // Drags from other widgets are refused. A drag with no source widget, such as one from another
    // application, passes this test unless it carries URLs.
    if (event->mimeData()->hasUrls() || (event->source() != nullptr && event->source() != this)) {
        event->ignore();
        return;
    }
    // The dragged item is taken to be the current one, which startDrag used as its source.
    QTreeWidgetItem* dragged = currentItem();
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The base dropEvent is not called, so the drag state is ended and the drop indicator
    // repainted here.
    setState(QAbstractItemView::NoState);
    viewport()->update();
    // With no item, or an item dropped on itself, nothing is reported, though the event is still
    // accepted as a move.
    if (dragged == nullptr || target == nullptr || dragged == target) return;
    const editing::CSelection from = PositionOf(dragged);
    const editing::CSelection to = PositionOf(target);
    // For example, object 0 of scene 2 dropped on scene 0 gives (2, 0, 0, -1).
    emit DropRequested(from.scene, from.object, to.scene, to.object);
}

}  // namespace kino::app
