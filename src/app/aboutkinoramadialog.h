#pragma once

#include <QDialog>

namespace kino::app {

// "About Kinorama": the program's icon, "Kinorama, Version 3.0.1.6", a picture and the
// legal notice, with one "OK" button.
class CAboutKinoramaDialog : public QDialog {
public:
    explicit CAboutKinoramaDialog(QWidget* parent = nullptr);
};

}  // namespace kino::app
