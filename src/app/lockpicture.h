#pragma once

#include <QPixmap>

namespace kino::app {

// The small padlock beside the Scale page's proportion locks, drawn by the program.
QPixmap LockPicture();

}  // namespace kino::app
