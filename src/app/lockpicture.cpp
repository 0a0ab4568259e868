/*
 * Draws a 16 by 16 padlock on a transparent pixmap in three layers: a grey arch for the shackle,
 * then a gold rounded body painted over the shackle's feet, then a dark keyhole made of a circle
 * and a slot.
 */
#include "app/lockpicture.h"

#include <QPainter>
#include <QPainterPath>

namespace kino::app {

QPixmap LockPicture() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shackle: an arch over the body.
    painter.setPen(QPen(QColor(90, 90, 90), 2.0));
    painter.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(4.5, 8.0);
    shackle.lineTo(4.5, 5.5);
    // The box spans x 4.5 to 11.5. Sweeping from 180 to 0 degrees draws the top half circle that
    // joins the two legs.
    shackle.arcTo(4.5, 1.5, 7.0, 7.0, 180.0, -180.0);
    shackle.lineTo(11.5, 8.0);
    painter.drawPath(shackle);
    // The body with its keyhole.
    painter.setPen(QPen(QColor(120, 90, 10), 1.0));
    painter.setBrush(QColor(230, 180, 40));
    painter.drawRoundedRect(QRectF(2.5, 7.5, 11.0, 8.0), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 45, 10));
    painter.drawEllipse(QPointF(8.0, 10.5), 1.3, 1.3);
    painter.drawRect(QRectF(7.5, 11.0, 1.0, 2.5));
    return picture;
}

}  // namespace kino::app
