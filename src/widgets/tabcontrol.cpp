#include "widgets/tabcontrol.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace kino::widgets {

CTabControl::CTabControl(QWidget* parent)
    : QWidget(parent), bar_(new QTabBar(this)), pages_(new QStackedWidget(this)) {
    bar_->setObjectName(QStringLiteral("tabBar"));
    bar_->setDrawBase(true);
    bar_->setExpanding(false);
    bar_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(pages_, 1);
    connect(bar_, &QTabBar::currentChanged, this, &CTabControl::BarChanged);
}

int CTabControl::AddTab(QWidget* page, const QString& text) {
    pages_->addWidget(page);
    enabled_.push_back(true);
    // The bar selects its first tab as it is added; BarChanged takes it from there.
    const int index = bar_->addTab(text);
    // A bar not yet shown does not tell its layout that it now needs room for a row.
    bar_->updateGeometry();
    Repaint(index);
    return index;
}

void CTabControl::EnableTab(int index, bool enabled) {
    if (index < 0 || index >= Count()) return;
    enabled_[static_cast<size_t>(index)] = enabled;
    Repaint(index);
}

bool CTabControl::IsTabEnabled(int index) const {
    return index >= 0 && index < Count() && enabled_[static_cast<size_t>(index)];
}

bool CTabControl::SelectTab(int index) {
    if (index == current_ && index >= 0) return true;
    if (!IsTabEnabled(index)) return false;
    bar_->setCurrentIndex(index);
    return current_ == index;
}

int CTabControl::CurrentIndex() const { return current_; }

QWidget* CTabControl::Page(int index) const { return pages_->widget(index); }

int CTabControl::Count() const { return static_cast<int>(enabled_.size()); }

bool CTabControl::eventFilter(QObject* watched, QEvent* event) {
    // A press on a disabled tab never reaches the bar, so it does not even flicker.
    if (watched == bar_ && (event->type() == QEvent::MouseButtonPress ||
                            event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int index = bar_->tabAt(mouse->position().toPoint());
        if (index >= 0 && !IsTabEnabled(index)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CTabControl::BarChanged(int index) {
    if (restoring_ || index == current_) return;
    // The wheel and the keyboard reach the bar too: a disabled tab gives the selection back.
    if (index >= 0 && !IsTabEnabled(index)) {
        restoring_ = true;
        bar_->setCurrentIndex(current_);
        restoring_ = false;
        return;
    }
    current_ = index;
    pages_->setCurrentIndex(index);
    emit CurrentChanged(index);
}

void CTabControl::Repaint(int index) {
    const QPalette::ColorGroup group = IsTabEnabled(index) ? QPalette::Active : QPalette::Disabled;
    bar_->setTabTextColor(index, palette().color(group, QPalette::WindowText));
    bar_->update();
}

}  // namespace kino::widgets
