/*
 * Keeps a JSON file describing where each visible part of the program sits on screen, each as a
 * global box [x, y, width, height]. It covers the view's buttons, tabs, page controls, menus,
 * toolbars, tree rows, the selection and other open windows. Window moves and resizes, widget
 * shows and hides, layout changes of the view and tree scrolling all call Schedule, which restarts
 * a single-shot timer. Write builds the JSON and replaces the file only after 100 ms pass with no
 * further event, so a burst of changes yields one write of the settled layout.
 */
#include "app/widgetmap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidgetItemIterator>

#include "app/mainview.h"
#include "app/scenetreewidget.h"
#include "widgets/imagebutton.h"
#include "widgets/tabcontrol.h"

namespace kino::app {

namespace {

constexpr int kSettleMs = 100;

// Every box in the map is this four-number array: [x, y, width, height].
QJsonArray Box(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// A widget's rectangle in global screen coordinates.
QJsonArray GlobalBox(const QWidget& widget) { return Box(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size())); }

// For a sub-rectangle such as a tab or menu item, given in the widget's own coordinates.
QJsonArray GlobalBox(const QWidget& widget, const QRect& local) {
    return Box(QRect(widget.mapToGlobal(local.topLeft()), local.size()));
}

// "&File" -> "FileMenu", "Preview Movie" -> "ToolPreviewMovie".
QString Plain(QString text) { return text.remove('&').remove(' ').remove('.'); }

}  // namespace

CWidgetMap::CWidgetMap(QMainWindow& window, CMainView& view, QString path)
    : QObject(&window), m_window(window), m_view(view), m_path(std::move(path)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSettleMs);
    connect(&m_timer, &QTimer::timeout, this, &CWidgetMap::Write);
    connect(&view, &CMainView::LayoutChanged, this, &CWidgetMap::Schedule);
    // Every window of the program counts: the main window, the preview, dialogs,
    // message boxes and menus coming, going and moving.
    qApp->installEventFilter(this);
    // Scrolling the tree moves its rows without moving any widget, so it needs its own trigger.
    connect(view.Tree()->verticalScrollBar(), &QScrollBar::valueChanged, this, &CWidgetMap::Schedule);
}

// start() on a running timer restarts it, so each new event pushes the write back another 100 ms.
void CWidgetMap::Schedule() { m_timer.start(); }

bool CWidgetMap::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        // Moves and resizes count only for windows; a window moving shifts the global boxes of
        // everything inside it.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && widget->isWindow()) Schedule();
        break;
    // A page or control coming or going (another inner tab, an enabled field shown).
    case QEvent::Show:
    case QEvent::Hide:
        // Show and Hide count for any widget, since a page or field appearing changes the map
        // without any window moving.
        if (watched->isWidgetType()) Schedule();
        break;
    default: break;
    }
    // Never consumes the event; the map only watches.
    return QObject::eventFilter(watched, event);
}

QByteArray CWidgetMap::Json() const {
    QJsonObject widgets;
    for (const QString& name : CMainView::ButtonNames())
        if (const QWidget* button = m_view.Button(name)) widgets[name] = GlobalBox(*button);
    CSceneTreeWidget& tree = *m_view.Tree();
    // The viewport is boxed rather than the tree widget, because the row rectangles below are
    // relative to it.
    widgets["SceneTree"] = GlobalBox(*tree.viewport());
    widgets["MainTabs"] = GlobalBox(*m_view.Tabs());
    const QTabBar& bar = *m_view.Tabs()->TabBar();
    // Main tab headers are keyed from their text: "&Sound Files" would give "SoundFilesTab".
    for (int i = 0; i < bar.count(); ++i) widgets[Plain(bar.tabText(i)) + "Tab"] = GlobalBox(bar, bar.tabRect(i));
    for (int i = 0; i < m_view.Tabs()->Count(); ++i)
        if (const QWidget* page = m_view.Tabs()->Page(i); page != nullptr && !page->objectName().isEmpty())
            widgets[page->objectName()] = GlobalBox(*page);
    // The controls of the pages showing, by their names ("StartX", "Apply", ...), and the
    // inner tabs of the containers showing ("InnerPositionTab").
    for (const QWidget* control : m_view.Tabs()->findChildren<QWidget*>()) {
        // Hidden controls, unnamed ones and Qt's internal children (names starting "qt_") are left
        // out.
        if (!control->isVisible() || control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
            continue;
        // Nested tab controls add their headers with an "Inner" prefix, so those keys cannot
        // collide with the main tabs' keys.
        if (const auto* inner = qobject_cast<const widgets::CTabControl*>(control); inner != nullptr && inner != m_view.Tabs()) {
            const QTabBar& innerBar = *inner->TabBar();
            for (int i = 0; i < innerBar.count(); ++i)
                widgets["Inner" + Plain(innerBar.tabText(i)) + "Tab"] = GlobalBox(innerBar, innerBar.tabRect(i));
        }
        // The first widget found under a name keeps it; names already taken, such as the view's
        // buttons, are not overwritten.
        if (!widgets.contains(control->objectName())) widgets[control->objectName()] = GlobalBox(*control);
    }
    // Only actions that open a menu get a key, boxed where the bar draws their titles.
    if (const QMenuBar* menus = m_window.menuBar()) {
        widgets["MenuBar"] = GlobalBox(*menus);
        for (QAction* action : menus->actions())
            if (action->menu() != nullptr) widgets[Plain(action->text()) + "Menu"] = GlobalBox(*menus, menus->actionGeometry(action));
    }
    for (const QToolBar* toolbar : m_window.findChildren<QToolBar*>()) {
        // Hidden toolbars are skipped; within a toolbar, separators are skipped and each button is
        // keyed "Tool" plus its plain icon text.
        if (!toolbar->isVisible()) continue;
        for (QAction* action : toolbar->actions())
            if (const QWidget* button = toolbar->widgetForAction(action); button != nullptr && !action->isSeparator())
                widgets["Tool" + Plain(action->iconText())] = GlobalBox(*button);
    }

    QJsonArray rows;
    // Visits every item, collapsed or scrolled out of view too; for those, the rect is empty or
    // lies outside the viewport.
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
        const QTreeWidgetItem* item = *it;
        const editing::CSelection at = CSceneTreeWidget::PositionOf(item);
        QJsonObject row;
        row["text"] = item->text(0);
        row["kind"] = CSceneTreeWidget::KindOf(item);
        row["scene"] = at.scene;
        row["object"] = at.object;
        row["rect"] = GlobalBox(*tree.viewport(), tree.visualItemRect(item));
        rows.append(row);
    }

    // The other windows on the screen: dialogs and message boxes with their buttons,
    // menus with their items.
    QJsonArray windows;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The main window and the preview are reported on their own below; tooltips are left out.
        if (!top->isVisible() || top == &m_window || top == m_view.PreviewWindow()) continue;
        if (top->windowType() == Qt::ToolTip) continue;
        QJsonObject entry;
        entry["title"] = top->windowTitle();
        entry["class"] = QString::fromLatin1(top->metaObject()->className());
        // A window's geometry is already in screen coordinates, so Box is used directly.
        entry["rect"] = Box(top->geometry());
        QJsonObject items;
        // Menus list their visible, non-separator actions; other windows list their visible
        // buttons that have text, keyed by the same plain form.
        if (const auto* menu = qobject_cast<QMenu*>(top)) {
            for (QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    items[Plain(action->text())] = GlobalBox(*menu, menu->actionGeometry(action));
        } else {
            for (const QAbstractButton* button : top->findChildren<QAbstractButton*>())
                if (button->isVisible() && !button->text().isEmpty()) items[Plain(button->text())] = GlobalBox(*button);
        }
        entry["items"] = items;
        windows.append(entry);
    }

    QJsonObject map;
    map["window"] = Box(m_window.geometry());
    map["windows"] = windows;
    map["widgets"] = widgets;
    map["tree"] = rows;
    const editing::CSelection selected = CSceneTreeWidget::PositionOf(tree.currentItem());
    map["selected"] = QJsonObject{{"scene", selected.scene}, {"object", selected.object}};
    // "preview" is always present: it holds JSON null rather than being left out when the preview
    // is missing or hidden.
    if (const QWidget* preview = m_view.PreviewWindow(); preview != nullptr && preview->isVisible())
        map["preview"] = Box(preview->geometry());
    else
        map["preview"] = QJsonValue::Null;
    return QJsonDocument(map).toJson(QJsonDocument::Indented);
}

void CWidgetMap::Write() const {
    // QSaveFile writes to a temporary file and replaces m_path only on commit, so a reader never
    // sees a half-written map. A failed open leaves the old file in place without any report.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(Json());
    file.commit();
}

}  // namespace kino::app
