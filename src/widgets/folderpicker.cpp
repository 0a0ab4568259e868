/*
 * Wraps the directory dialog and turns its empty result on cancel into no value.
 */
#include "widgets/folderpicker.h"

#include <QFileDialog>

namespace kino::widgets {

std::optional<QString> PickFolder(QWidget* parent, const QString& caption, const QString& startFolder) {
    const QString chosen = QFileDialog::getExistingDirectory(
        parent, caption, startFolder, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // The dialog returns an empty string when it is cancelled.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

}  // namespace kino::widgets
