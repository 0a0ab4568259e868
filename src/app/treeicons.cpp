/*
 * Draws the scene tree's icons in code on a 16x16 pixmap. Draw picks a picture by tree kind, using
 * white ink on blue paper for a selected item and dark ink on pale blue otherwise. TreeIcon puts
 * both versions into one icon under the Normal and Selected modes. Any kind not listed, scenes
 * included, falls through to the film frame.
 */
#include "app/treeicons.h"

#include <array>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "editing/treekind.h"

namespace kino::app {

namespace {

constexpr int kSize = 16;

// A film frame with sprocket holes.
void DrawScene(QPainter& p, const QColor& ink, const QColor& paper) {
    p.setPen(ink);
    p.setBrush(paper);
    p.drawRect(1, 2, 13, 11);
    p.setBrush(ink);
    // Holes at x = 3, 6, 9 and 12 along the frame's top and bottom edges.
    for (int x = 3; x < 14; x += 3) {
        p.drawRect(x, 3, 1, 1);
        p.drawRect(x, 11, 1, 1);
    }
    // An unfilled inner rectangle marks the picture area inside the frame.
    p.setBrush(Qt::NoBrush);
    p.drawRect(3, 5, 9, 5);
}

// A landscape: sky, sun and a hill.
void DrawImage(QPainter& p, const QColor& ink, const QColor& paper) {
    p.setPen(ink);
    p.setBrush(paper);
    p.drawRect(1, 2, 13, 11);
    p.setBrush(QColor(240, 200, 40));
    p.drawEllipse(9, 4, 3, 3);
    QPainterPath hill;
    hill.moveTo(2, 13);
    hill.lineTo(6, 7);
    hill.lineTo(10, 13);
    p.setBrush(QColor(40, 140, 60));
    p.drawPath(hill);
}

// A capital T.
void DrawText(QPainter& p, const QColor& ink, const QColor&) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(2, 2, 12, 3);
    p.drawRect(6, 2, 4, 12);
}

// Overlapping shapes of a vector graphic.
void DrawGraphic(QPainter& p, const QColor& ink, const QColor&) {
    p.setPen(ink);
    p.setBrush(QColor(220, 60, 60));
    p.drawEllipse(1, 1, 9, 9);
    p.setBrush(QColor(60, 90, 220));
    p.drawRect(6, 6, 8, 8);
}

// A loudspeaker with a sound wave.
void DrawAudio(QPainter& p, const QColor& ink, const QColor&) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath speaker;
    speaker.moveTo(2, 6);
    speaker.lineTo(5, 6);
    speaker.lineTo(9, 2);
    speaker.lineTo(9, 14);
    speaker.lineTo(5, 10);
    speaker.lineTo(2, 10);
    speaker.closeSubpath();
    p.drawPath(speaker);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so this arc runs from -60 to +60 degrees and
    // opens on the right of the speaker.
    p.drawArc(8, 4, 6, 8, -60 * 16, 120 * 16);
}

QPixmap Draw(int kind, bool selected) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Antialiasing is on only for the audio and graphic icons; the other kinds draw with hard
    // pixel edges.
    p.setRenderHint(QPainter::Antialiasing, kind == editing::kTreeAudio || kind == editing::kTreeGraphic);
    // The ink and paper pair is chosen once here and passed to every drawing; some drawings ignore
    // the paper.
    const QColor ink = selected ? QColor(255, 255, 255) : QColor(20, 40, 90);
    const QColor paper = selected ? QColor(90, 150, 230) : QColor(200, 225, 250);
    switch (kind) {
    case editing::kTreeImage: DrawImage(p, ink, paper); break;
    case editing::kTreeText: DrawText(p, ink, paper); break;
    case editing::kTreeGraphic: DrawGraphic(p, ink, paper); break;
    case editing::kTreeAudio: DrawAudio(p, ink, paper); break;
    default: DrawScene(p, ink, paper); break;
    }
    return pixmap;
}

}  // namespace

QIcon TreeIcon(int kind) {
    QIcon icon;
    // Both pictures are added under their modes, so the view switches to the light-on-blue one
    // when the item is selected.
    icon.addPixmap(Draw(kind, false), QIcon::Normal);
    icon.addPixmap(Draw(kind, true), QIcon::Selected);
    return icon;
}

}  // namespace kino::app
