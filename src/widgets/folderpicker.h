#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace kino::widgets {

// Lets the user choose a folder of the file system, starting in startFolder (selected
// when it exists). The chosen folder, or nothing when the dialog was cancelled.
std::optional<QString> PickFolder(QWidget* parent, const QString& caption, const QString& startFolder);

}  // namespace kino::widgets
