/*
 * Draws image-button pictures in code rather than loading them from image files. DrawButtonPicture
 * paints a rounded gradient face in the colours of the ButtonFace. It then moves and scales the
 * painter so that Glyph draws on a fixed 100 x 100 grid centred in the face. Glyph chooses its
 * drawing by the button's name, ignoring case, and takes its colours from InkFor, so the disabled
 * face greys every glyph. ButtonPicture runs the same drawing onto a transparent pixmap.
 */
#include "widgets/buttonpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>

#include <cmath>

namespace kino::widgets {

namespace {

// Glyphs are drawn on a 100 x 100 grid inside the face.
struct Ink {
    QColor line;
    QColor fill;
    QColor accent;  // the colour a glyph uses for what it adds (plus) or takes (cross)
};

// Only the disabled face gets its own grey ink; the up, down and focused glyphs share one dark
// line colour, white fill and green accent.
Ink InkFor(ButtonFace face) {
    if (face == ButtonFace::Disabled) return {QColor(150, 150, 150), QColor(205, 205, 205), QColor(160, 160, 160)};
    return {QColor(30, 45, 80), QColor(250, 250, 250), QColor(30, 140, 60)};
}

// Round caps and joins give the thick glyph strokes rounded ends and corners.
QPen Stroke(const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The resting face is lighter at the top than at the bottom; the pressed face reverses this, and
// the focused and disabled faces have colours of their own.
void DrawFace(QPainter& painter, const QRectF& box, ButtonFace face) {
    QColor top(238, 242, 250), bottom(196, 208, 228), border(110, 125, 160);
    if (face == ButtonFace::Down) {
        // Pressed in: darker, lit from below.
        top = QColor(168, 184, 212);
        bottom = QColor(214, 224, 240);
        border = QColor(60, 75, 115);
    } else if (face == ButtonFace::Focused) {
        top = QColor(250, 246, 220);
        bottom = QColor(232, 210, 140);
        border = QColor(190, 140, 30);
    } else if (face == ButtonFace::Disabled) {
        top = QColor(236, 236, 236);
        bottom = QColor(218, 218, 218);
        border = QColor(175, 175, 175);
    }
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(gradient);
    // The corner radius is a fifth of the shorter side: a 32 x 32 button gets 6.4-pixel corners.
    const double radius = std::min(box.width(), box.height()) * 0.2;
    // The half-pixel inset keeps the 1-pixel border, which is centred on the outline, wholly
    // inside box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// Two strokes cross at centre, each reaching half units either way, always in the accent colour.
void Plus(QPainter& painter, const Ink& ink, QPointF centre, double half) {
    painter.setPen(Stroke(ink.accent, 9));
    painter.drawLine(QPointF(centre.x() - half, centre.y()), QPointF(centre.x() + half, centre.y()));
    painter.drawLine(QPointF(centre.x(), centre.y() - half), QPointF(centre.x(), centre.y() + half));
}

// Two diagonals through centre, each reaching half units along both axes, in the colour the caller
// passes.
void Cross(QPainter& painter, const Ink& ink, QPointF centre, double half, const QColor& colour) {
    painter.setPen(Stroke(colour, 10));
    painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
    painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
    (void)ink;
}

void Sheet(QPainter& painter, const Ink& ink, const QRectF& sheet) {
    painter.setPen(Stroke(ink.line, 4));
    painter.setBrush(ink.fill);
    painter.drawRect(sheet);
}

// The tip lies width units ahead of a back edge that is height units tall and centred on the tip;
// pointsRight puts that edge to the left. Example: tip (76, 50), width 46, height 50 gives a back
// edge at x 30, running from y 25 to 75.
void Triangle(QPainter& painter, const Ink& ink, QPointF tip, double width, double height, bool pointsRight) {
    const double back = pointsRight ? tip.x() - width : tip.x() + width;
    QPolygonF shape{tip, QPointF(back, tip.y() - height / 2), QPointF(back, tip.y() + height / 2)};
    painter.setPen(Stroke(ink.line, 4));
    painter.setBrush(ink.line);
    painter.drawPolygon(shape);
}

// size is in grid units, so the painter's scale shrinks or enlarges the text along with the rest
// of the glyph.
void Letter(QPainter& painter, const Ink& ink, const QRectF& box, const QString& text, double size) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(size));
    painter.setFont(font);
    painter.setPen(ink.line);
    painter.drawText(box, Qt::AlignCenter, text);
}

// Ten corners alternate between outer and 0.45 times outer, starting at -90 degrees and stepping
// 36 degrees; y grows downwards, so the first corner is the top point.
void Star(QPainter& painter, const Ink& ink, QPointF centre, double outer) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : outer * 0.45;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    painter.setPen(Stroke(ink.line, 3));
    // The star is gold unless the line colour is the disabled ink's grey; a disabled star takes
    // that ink's fill.
    painter.setBrush(ink.line == QColor(150, 150, 150) ? ink.fill : QColor(245, 200, 40));
    painter.drawPolygon(star);
}

void Note(QPainter& painter, const Ink& ink) {
    painter.setPen(Stroke(ink.line, 6));
    painter.drawLine(QPointF(42, 70), QPointF(42, 24));
    painter.drawLine(QPointF(42, 24), QPointF(68, 32));
    painter.drawLine(QPointF(68, 32), QPointF(68, 62));
    painter.setBrush(ink.line);
    // The two note heads are filled without an outline, after the stems and the flag have been
    // stroked.
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(34, 72), 10, 8);
    painter.drawEllipse(QPointF(60, 64), 10, 8);
}

void Picture(QPainter& painter, const Ink& ink, bool disabled) {
    Sheet(painter, ink, QRectF(18, 26, 56, 46));
    QPolygonF hill{QPointF(22, 68), QPointF(40, 44), QPointF(52, 58), QPointF(60, 50), QPointF(70, 68)};
    painter.setPen(Qt::NoPen);
    // The disabled face paints both the hill and the sun in the accent grey.
    painter.setBrush(disabled ? ink.accent : QColor(60, 140, 70));
    painter.drawPolygon(hill);
    painter.setBrush(disabled ? ink.accent : QColor(240, 180, 40));
    painter.drawEllipse(QPointF(62, 36), 5, 5);
}

void Eye(QPainter& painter, const Ink& ink) {
    QPainterPath eye;
    eye.moveTo(14, 50);
    // Two quadratic curves between (14, 50) and (86, 50), bowing up and then down, form the eye's
    // outline.
    eye.quadTo(50, 14, 86, 50);
    eye.quadTo(50, 86, 14, 50);
    painter.setPen(Stroke(ink.line, 5));
    painter.setBrush(ink.fill);
    painter.drawPath(eye);
    painter.setBrush(ink.line);
    painter.drawEllipse(QPointF(50, 50), 11, 11);
}

void Globe(QPainter& painter, const Ink& ink, bool disabled) {
    painter.setPen(Stroke(ink.line, 4));
    painter.setBrush(disabled ? ink.fill : QColor(150, 200, 240));
    painter.drawEllipse(QPointF(50, 50), 32, 32);
    // Without a brush, the meridian ellipse and the four lines add only outlines over the filled
    // disc.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(50, 50), 14, 32);
    painter.drawLine(QPointF(18, 50), QPointF(82, 50));
    painter.drawLine(QPointF(50, 18), QPointF(50, 82));
    painter.drawLine(QPointF(24, 34), QPointF(76, 34));
    painter.drawLine(QPointF(24, 66), QPointF(76, 66));
}

void Check(QPainter& painter, const Ink& ink) {
    painter.setPen(Stroke(ink.accent, 11));
    painter.drawPolyline(QPolygonF{QPointF(22, 52), QPointF(42, 72), QPointF(78, 28)});
}

// What each button name shows.
void Glyph(QPainter& painter, const QString& name, ButtonFace face) {
    const Ink ink = InkFor(face);
    const bool disabled = face == ButtonFace::Disabled;
    // Red is for delete and recording; a disabled face uses the accent grey instead.
    const QColor red = disabled ? ink.accent : QColor(200, 40, 40);
    // "InsertScene" and "INSERTSCENE" draw the same glyph.
    const QString key = name.toLower();
    if (key == QLatin1String("insertscene")) {
        Sheet(painter, ink, QRectF(20, 20, 44, 56));
        Plus(painter, ink, QPointF(68, 68), 16);
    } else if (key == QLatin1String("deletescene")) {
        Sheet(painter, ink, QRectF(20, 20, 44, 56));
        Cross(painter, ink, QPointF(68, 68), 13, red);
    } else if (key == QLatin1String("copyscene")) {
        Sheet(painter, ink, QRectF(20, 18, 40, 50));
        Sheet(painter, ink, QRectF(40, 34, 40, 50));
    } else if (key == QLatin1String("addimage")) {
        Picture(painter, ink, disabled);
        Plus(painter, ink, QPointF(74, 74), 13);
    } else if (key == QLatin1String("addtext")) {
        Letter(painter, ink, QRectF(10, 10, 64, 70), QStringLiteral("T"), 62);
        Plus(painter, ink, QPointF(74, 74), 13);
    } else if (key == QLatin1String("addsprite")) {
        Star(painter, ink, QPointF(44, 46), 32);
        Plus(painter, ink, QPointF(74, 74), 13);
    } else if (key == QLatin1String("addaudio")) {
        Note(painter, ink);
        Plus(painter, ink, QPointF(76, 76), 13);
    } else if (key == QLatin1String("deleteobject")) {
        Cross(painter, ink, QPointF(50, 50), 24, red);
    } else if (key == QLatin1String("previewscene")) {
        Eye(painter, ink);
    } else if (key == QLatin1String("previewmovie")) {
        Eye(painter, ink);
        Triangle(painter, ink, QPointF(86, 80), 16, 18, true);
    } else if (key == QLatin1String("publish")) {
        Globe(painter, ink, disabled);
    } else if (key == QLatin1String("rewind")) {
        painter.setPen(Stroke(ink.line, 9));
        painter.drawLine(QPointF(28, 28), QPointF(28, 72));
        Triangle(painter, ink, QPointF(34, 50), 38, 44, false);
    } else if (key == QLatin1String("play")) {
        Triangle(painter, ink, QPointF(76, 50), 46, 50, true);
    } else if (key == QLatin1String("stop")) {
        painter.setPen(Stroke(ink.line, 4));
        painter.setBrush(ink.line);
        painter.drawRect(QRectF(28, 28, 44, 44));
    } else if (key == QLatin1String("apply")) {
        Check(painter, ink);
    } else if (key == QLatin1String("help")) {
        Letter(painter, ink, QRectF(0, 0, 100, 100), QStringLiteral("?"), 70);
    } else if (key == QLatin1String("recording")) {
        painter.setPen(Stroke(disabled ? ink.line : QColor(120, 20, 20), 3));
        painter.setBrush(red);
        painter.drawEllipse(QPointF(50, 50), 26, 26);
    } else {
        // Any other name shows its first letter in capitals: "zoom" shows "Z"; an empty name
        // leaves only the face.
        Letter(painter, ink, QRectF(0, 0, 100, 100), name.left(1).toUpper(), 60);
    }
}

}  // namespace

void DrawButtonPicture(QPainter& painter, const QRect& rect, const QString& name, ButtonFace face) {
    // The restore below undoes the render hint, pen, brush, font and transform changed here and in
    // Glyph, leaving the caller's painter as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect);
    DrawFace(painter, box, face);
    // The glyph sits in a square in the middle; a pressed face moves it down a little.
    const double side = std::min(box.width(), box.height()) * 0.8;
    // Example: a 32 x 32 rect gives side 25.6 and origin (3.2, 3.2); the scale is then 0.256, so
    // grid point (50, 50) lands at (16, 16).
    QPointF origin = box.center() - QPointF(side / 2, side / 2);
    // The shift is added before scaling, so it is one device pixel right and down.
    if (face == ButtonFace::Down) origin += QPointF(1, 1);
    painter.translate(origin);
    // Pen widths scale too: a 9-unit stroke is about 2.3 pixels on a 32-pixel button.
    painter.scale(side / 100.0, side / 100.0);
    Glyph(painter, name, face);
    painter.restore();
}

QPixmap ButtonPicture(const QString& name, ButtonFace face, QSize size) {
    QPixmap pixmap(size);
    // A new QPixmap's pixels are undefined, so it is cleared first; the corners outside the
    // rounded face stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawButtonPicture(painter, QRect(QPoint(0, 0), size), name, face);
    return pixmap;
}

}  // namespace kino::widgets
