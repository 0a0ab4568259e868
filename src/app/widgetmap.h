#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QMainWindow;

namespace kino::app {

class CMainView;

// For scripted tests that click through the editor: a JSON file telling where the main
// window, its named widgets (buttons, tree, tabs, menus, toolbar) and the tree's rows are
// on the screen, what is selected, and the other windows showing (dialogs and message
// boxes with their buttons, menus with their items). It is rewritten, whole and atomically, about
// 100 ms after the layout, the tree, the selection or the open windows change.
class CWidgetMap : public QObject {
public:
    CWidgetMap(QMainWindow& window, CMainView& view, QString path);

    // Something moved or changed: write the map once things settle.
    void Schedule();
    // The map as it stands now.
    QByteArray Json() const;
    void Write() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& m_window;
    CMainView& m_view;
    QString m_path;
    QTimer m_timer;
};

}  // namespace kino::app
