/*
 * Builds the About Lame dialog and fills its read-only, unwrapped, fixed-pitch text box from a
 * licence file. LoadLicense clears the box first, then turns any failure to open, a file that is
 * too large or a failed read into the platform's file-error message. LicensePath appends
 * GnuLicense.txt to the program folder.
 */
#include "app/aboutlamedialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>

#include "app/shellpictures.h"
#include "platform/fileerror.h"
#include "platform/programfolders.h"

namespace kino::app {

namespace {

// The licence is a few dozen kilobytes; anything far larger is not the licence.
constexpr qint64 kMaxLicenseBytes = 4 * 1024 * 1024;

QString FileError(platform::FileErrorKind kind, const QString& path) {
    return QString::fromStdString(platform::FileErrorMessage(kind, path.toStdString()));
}

// Maps an errno value to the platform's error kind, so open and read failures read like the
// program's other file errors.
QString FileError(int err, const QString& path) {
    return FileError(platform::FileErrorKindFromErrno(err), path);
}

}  // namespace

CAboutLameDialog::CAboutLameDialog(QWidget* parent)
    : QDialog(parent), license_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("About Lame Encoder"));
    auto* version = new QLabel(QStringLiteral("This product uses the LAME MP3 encoder version 3.91"), this);
    auto* terms = new QLabel(
        QStringLiteral("LAME is distributed under the GNU Library General Public License:"), this);
    auto* picture = new QLabel(this);
    picture->setPixmap(EncoderPicture(96, 48));
    license_->setObjectName(QStringLiteral("license"));
    license_->setReadOnly(true);
    license_->setLineWrapMode(QPlainTextEdit::NoWrap);
    license_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(terms);
    auto* top = new QHBoxLayout;
    top->addLayout(texts, 1);
    top->addWidget(picture);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Stretch 1 gives the licence box all the height the dialog gains when it is resized.
    layout->addWidget(license_, 1);
    layout->addWidget(buttons);
    resize(560, 420);
}

std::optional<QString> CAboutLameDialog::LoadLicense(const QString& path) {
    license_->clear();
    // errno is cleared so a value left by earlier code is not blamed. If the open fails without
    // setting errno, ENOENT is reported.
    errno = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileError(errno != 0 ? errno : ENOENT, path);
    // A file over 4 MiB is refused as a generic error before anything is read. The read below is
    // capped at the same limit, so a file that grows after this check cannot go beyond it either.
    if (file.size() > kMaxLicenseBytes) return FileError(platform::FileErrorKind::Generic, path);
    const QByteArray bytes = file.read(kMaxLicenseBytes);
    // A failed read is reported as an I/O error (EIO), and the box stays empty because it was
    // cleared at the start.
    if (file.error() != QFileDevice::NoError) return FileError(EIO, path);
    // The bytes are decoded as UTF-8 and shown unchanged.
    license_->setPlainText(QString::fromUtf8(bytes));
    return std::nullopt;
}

QString CAboutLameDialog::LicenseText() const { return license_->toPlainText(); }

QString CAboutLameDialog::LicensePath() {
    return QString::fromStdString(platform::ProgramPath()) + QStringLiteral("/GnuLicense.txt");
}

}  // namespace kino::app
