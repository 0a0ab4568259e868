#pragma once

class QWidget;

namespace kino::app {

// The "About Kinorama" box: the program's icon, version, a picture and its legal notice.
void ShowAboutKinorama(QWidget* parent);

// The "About Lame Encoder" box, showing the encoder's licence from
// <ProgramPath>/GnuLicense.txt; a file that cannot be read is reported and the box stays
// empty.
void ShowAboutLame(QWidget* parent);

}  // namespace kino::app
