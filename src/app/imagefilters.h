#pragma once

#include <QStringList>

namespace kino::app {

// The filters of the dialogs that choose a picture file (Add Image, the canvas's
// background picture), the first one chosen at the start.
QStringList ImageFileFilters();

}  // namespace kino::app
