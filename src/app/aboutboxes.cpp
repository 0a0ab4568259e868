/*
 * Opens each About box modally. The Lame box first tries to load the licence file, and on failure
 * warns with the error text before it shows the box anyway with an empty licence.
 */
#include "app/aboutboxes.h"

#include <QMessageBox>

#include "app/aboutkinoramadialog.h"
#include "app/aboutlamedialog.h"

namespace kino::app {

void ShowAboutKinorama(QWidget* parent) {
    CAboutKinoramaDialog box(parent);
    box.exec();
}

void ShowAboutLame(QWidget* parent) {
    CAboutLameDialog box(parent);
    // LoadLicense clears the box before reading, so after a failure the box shows nothing rather
    // than an older text.
    if (const std::optional<QString> error = box.LoadLicense(CAboutLameDialog::LicensePath()))
        QMessageBox::warning(parent, QStringLiteral("Kinorama"), *error);
    box.exec();
}

}  // namespace kino::app
