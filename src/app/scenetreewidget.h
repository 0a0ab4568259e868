#pragma once

#include <vector>

#include <QTreeWidget>

#include "editing/scenetree.h"
#include "editing/selection.h"

namespace kino::app {

// The scene tree of the main view: scenes at the top level, their objects under them,
// in the project's order, so an item's position is its scene and object index. The tree
// never changes the project itself: renaming, dropping, keys and the context menu come
// out as requests, and the view fills the tree again from the session afterwards.
class CSceneTreeWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit CSceneTreeWidget(QWidget* parent = nullptr);

    // Shows the rows and selects the given item, without reporting a choice.
    void Fill(const std::vector<editing::CSceneTreeRow>& rows, const editing::CSelection& selected);

    // The scene and object index of an item (object -1 for a scene).
    static editing::CSelection PositionOf(const QTreeWidgetItem* item);
    QTreeWidgetItem* ItemAt(const editing::CSelection& position) const;
    static int KindOf(const QTreeWidgetItem* item);

signals:
    // The person selected another item.
    void ItemChosen(int scene, int object);
    // An in-place edit ended with text (scene labels and texts only can be edited).
    void RenameRequested(int scene, int object, const QString& text);
    // The selected item was dropped onto another item.
    void DropRequested(int fromScene, int fromObject, int toScene, int toObject);
    void InsertKeyPressed();
    void DeleteKeyPressed();
    void CutRequested();
    void CopyRequested();
    void PasteRequested();
    // A right click on an item, which is selected first.
    void ContextMenuRequested(const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CurrentChanged(QTreeWidgetItem* current);

    bool m_filling = false;
};

}  // namespace kino::app
