/*
 * The widget paints the player's frame at its zoom and passes mouse moves, left presses and
 * releases to the player in stage coordinates. Each mouse handler converts through ToStage, which
 * rebuilds the player's fit from the widget's size and the zoom's render zoom, then refreshes the
 * cursor and repaints. Paint is static, so the off-screen snapshot draws the same way.
 */
#include "flashpla/stageview.h"

#include <QMouseEvent>
#include <QPainter>

#include "flashpla/stagepoint.h"
#include "player/player.h"

namespace kino::flashpla {

CStageView::CStageView(player::CPlayer& player, QWidget* parent) : QWidget(parent), player_(player) {
    // Mouse tracking brings moves with no button held, so buttons can show their hover look.
    setMouseTracking(true);
    // Every pixel is painted each time: Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CStageView::SetZoom(const CZoom& zoom) {
    zoom_ = zoom;
    update();
}

void CStageView::Paint(player::CPlayer& player, const CZoom& zoom, QPainter& painter, QSize size) {
    const double renderZoom = zoom.RenderZoom(size, player.StageWidth(), player.StageHeight());
    player.Render(painter, QRect(QPoint(0, 0), size), renderZoom);
}

void CStageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(player_, zoom_, painter, size());
}

QPointF CStageView::ToStage(QPointF point) const {
    // The same render zoom as Paint, so a point maps onto the stage where it was drawn.
    const double renderZoom = zoom_.RenderZoom(size(), player_.StageWidth(), player_.StageHeight());
    return WindowToStage(player_.Fit(width(), height(), renderZoom), point);
}

void CStageView::UpdateCursor() {
    const bool hand = player_.OverButton();
    // The cursor is set only when the hover state flips, not on every move.
    if (hand == handCursor_) return;
    handCursor_ = hand;
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CStageView::mouseMoveEvent(QMouseEvent* event) {
    player_.MouseMove(ToStage(event->position()));
    UpdateCursor();
    update();
}

void CStageView::mousePressEvent(QMouseEvent* event) {
    // The right button belongs to the window's menu.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    player_.MouseDown(ToStage(event->position()));
    UpdateCursor();
    update();
}

void CStageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    player_.MouseUp(ToStage(event->position()));
    UpdateCursor();
    update();
}

void CStageView::leaveEvent(QEvent*) {
    // The mouse has left the stage: buttons go back to their idle look.
    player_.MouseMove(WindowToStage({}, {}));
    UpdateCursor();
    update();
}

}  // namespace kino::flashpla
