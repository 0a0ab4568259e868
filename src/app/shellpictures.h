#pragma once

#include <QIcon>
#include <QPixmap>

namespace kino::app {

// The program's icon and the pictures of its about boxes, drawn by the program.
QIcon ProgramIcon();
QPixmap AboutPicture(int width, int height);
QPixmap EncoderPicture(int width, int height);

}  // namespace kino::app
