/*
 * Paints the program's pictures in code rather than loading files. DrawMark draws the mark in a
 * 64-unit design square scaled to any box. ProgramIcon renders that mark at four sizes into one
 * icon, AboutPicture lays fading marks over a gradient, and EncoderPicture draws a wave on a dark
 * background. Each function makes its own pixmap and painter and returns the pixmap by value.
 */
#include "app/shellpictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kino::app {

namespace {

// The mark of the program: a film frame with a play triangle, on a blue rounded square.
void DrawMark(QPainter& painter, const QRectF& box) {
    // save and restore bracket the translate and scale below, so a painter passed in again, as in
    // AboutPicture's loop, is not left in the previous mark's scaled space.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // All coordinates below are in a 64x64 design square; for a 16-pixel box the scale is 0.25, so
    // the 60-unit background square becomes 15 pixels.
    painter.scale(box.width() / 64.0, box.height() / 64.0);
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(70, 130, 220));
    sky.setColorAt(1, QColor(25, 60, 140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRoundedRect(QRectF(12, 16, 40, 32), 4, 4);
    painter.setBrush(QColor(25, 60, 140));
    // Five sprocket holes along the top and bottom of the frame, 8 units apart at x = 15, 23, 31,
    // 39 and 47; the last ends at 51, inside the frame's right edge at 52.
    for (int i = 0; i < 5; ++i) {
        painter.drawRect(QRectF(15 + i * 8, 18, 4, 3));
        painter.drawRect(QRectF(15 + i * 8, 43, 4, 3));
    }
    painter.setBrush(QColor(240, 150, 30));
    // The play triangle points right, with its tip at y = 32, the vertical middle of the frame.
    QPainterPath play;
    play.moveTo(27, 24);
    play.lineTo(41, 32);
    play.lineTo(27, 40);
    play.closeSubpath();
    painter.drawPath(play);
    painter.restore();
}

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    // One pixmap per size, so Qt can pick the nearest size instead of scaling a single bitmap.
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // Transparent fill, so the corners outside the rounded square show through.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        DrawMark(painter, QRectF(0, 0, size, size));
        // end() finishes painting before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap AboutPicture(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient dusk(0, 0, width, height);
    dusk.setColorAt(0, QColor(255, 214, 140));
    dusk.setColorAt(1, QColor(220, 90, 110));
    painter.fillRect(pixmap.rect(), dusk);
    // Frames of a movie going by, each a little further along.
    for (int i = 0; i < 4; ++i) {
        // Each mark is 55% of the height, and the four are spread so the first starts at 8% and
        // the last ends at 92% of the width. For example, width 400 and height 200 give side 110
        // and a step of (336 - 110) / 3 ≈ 75.3.
        const double side = height * 0.55;
        const double x = width * 0.08 + i * (width * 0.84 - side) / 3.0;
        // Opacity rises through 0.4, 0.6, 0.8 and 1.0 across the four marks. The vertical offset
        // alternates: even marks sit 6 pixels lower and odd marks 6 pixels higher.
        painter.setOpacity(0.4 + 0.2 * i);
        DrawMark(painter, QRectF(x, (height - side) / 2 - (i % 2 ? 6 : -6), side, side));
    }
    return pixmap;
}

QPixmap EncoderPicture(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(QColor(30, 30, 40));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A sound wave.
    painter.setPen(QPen(QColor(120, 220, 140), 2));
    QPainterPath wave;
    for (int x = 0; x <= width; ++x) {
        // t runs from 0 to 1 across the width. sin(t*18) gives nearly three cycles, and sin(t*pi)
        // shapes the amplitude, so the wave is flat at both ends and reaches 35% of the height
        // from the middle near the centre.
        const double t = x / static_cast<double>(width);
        const double y = height / 2.0 + (height * 0.35) * std::sin(t * 18.0) * std::sin(t * 3.14159);
        if (x == 0)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    painter.drawPath(wave);
    return pixmap;
}

}  // namespace kino::app
