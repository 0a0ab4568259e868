#pragma once

#include <QWidget>

#include <vector>

class QStackedWidget;
class QTabBar;

namespace kino::widgets {

// Tabs that can be disabled without moving the selection: a disabled tab is drawn greyed
// and cannot be chosen, neither by the program nor by a click, so the tab and page that
// were showing stay. Each tab shows one page widget, which the control takes over.
class CTabControl : public QWidget {
    Q_OBJECT

public:
    explicit CTabControl(QWidget* parent = nullptr);

    // Appends a tab showing page; the first tab added is selected. Gives the tab's index.
    int AddTab(QWidget* page, const QString& text);
    // Records the flag and repaints the tab; the selection does not change.
    void EnableTab(int index, bool enabled);
    bool IsTabEnabled(int index) const;
    // True at once when index is already selected; false, changing nothing, when the tab
    // is disabled or does not exist; otherwise selects it and shows its page.
    bool SelectTab(int index);
    int CurrentIndex() const;
    QWidget* Page(int index) const;
    int Count() const;

    // The row of tabs, for placing and finding them on screen.
    QTabBar* TabBar() const { return bar_; }

signals:
    // The selected tab changed, by the program or by a click.
    void CurrentChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BarChanged(int index);
    void Repaint(int index);

    QTabBar* bar_;
    QStackedWidget* pages_;
    std::vector<bool> enabled_;
    int current_ = -1;
    bool restoring_ = false;
};

}  // namespace kino::widgets
