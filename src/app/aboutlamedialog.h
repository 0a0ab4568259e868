#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace kino::app {

// "About Lame Encoder": the encoder's version and licence lines, a picture, a read-only
// box with the whole licence text and a "Close" button.
class CAboutLameDialog : public QDialog {
public:
    explicit CAboutLameDialog(QWidget* parent = nullptr);

    // Shows the whole file at path, unchanged. On failure the box stays empty and the
    // text of the file error is given back.
    std::optional<QString> LoadLicense(const QString& path);
    QString LicenseText() const;

    // Where the licence lies: <ProgramPath>/GnuLicense.txt.
    static QString LicensePath();

private:
    QPlainTextEdit* license_;
};

}  // namespace kino::app
