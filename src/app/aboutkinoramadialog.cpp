/*
 * Builds the fixed-width About Kinorama dialog. The icon and the bold version line sit side by
 * side, and below them come the picture, the wrapped legal notice and an OK button that accepts
 * the dialog. Every widget is created with the dialog as parent, so they all go when the dialog
 * goes.
 */
#include "app/aboutkinoramadialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shellpictures.h"

namespace kino::app {

CAboutKinoramaDialog::CAboutKinoramaDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Kinorama"));
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    auto* version = new QLabel(QStringLiteral("Kinorama, Version 3.0.1.6"), this);
    // The object names let these labels be looked up by name, for example with findChild.
    version->setObjectName(QStringLiteral("version"));
    QFont bold = version->font();
    // A copy of the label's own font is made bold, so it keeps the label's family and size.
    bold.setBold(true);
    version->setFont(bold);
    auto* picture = new QLabel(this);
    picture->setPixmap(AboutPicture(320, 110));
    auto* notice = new QLabel(
        QStringLiteral("Copyright \u00A9 2026 the Kinorama developers.\n"
                       "Kinorama is provided as is, without warranty of any kind. The movies you "
                       "make with it are yours. Kinorama uses the LAME MP3 encoder, which is "
                       "distributed under the GNU Library General Public License (see Help, "
                       "About Lame)."),
        this);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    // Stretch 1 gives the version line all the spare width, so the 48-pixel icon keeps its size.
    top->addWidget(version, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(picture);
    layout->addWidget(notice);
    layout->addWidget(buttons);
    // With the width fixed at 360 and word wrap on, the notice breaks into lines and the dialog's
    // height follows from the text. The 320-wide picture fits inside that width.
    setFixedWidth(360);
}

}  // namespace kino::app
