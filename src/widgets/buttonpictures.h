#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include "widgets/buttonface.h"

class QPainter;
class QRect;

namespace kino::widgets {

// The pictures of the image buttons, drawn by the program: a rounded face and a small
// glyph that says what the button does (plus for insert and add, a cross for delete, a
// triangle for play, ...). A name without a glyph of its own shows its first letter.

// Draws the picture of the button called name, in face, filling rect.
void DrawButtonPicture(QPainter& painter, const QRect& rect, const QString& name, ButtonFace face);

// The same picture on a transparent pixmap of the given size.
QPixmap ButtonPicture(const QString& name, ButtonFace face, QSize size);

}  // namespace kino::widgets
