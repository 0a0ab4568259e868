#pragma once

#include <QDialog>

class QDialogButtonBox;
class QTabWidget;

namespace kino::app {

class COptionsCompressionPage;

// The "Preferences" sheet: its pages in tabs, with "OK" and "Cancel"; OK keeps what the
// pages hold, Cancel leaves the settings as they were. Its page is "Compression".
class CPreferencesSheet : public QDialog {
public:
    explicit CPreferencesSheet(QWidget* parent = nullptr);

    int AddPage(QWidget* page, const QString& title);
    QTabWidget* Pages() const { return pages_; }
    QDialogButtonBox* Buttons() const { return buttons_; }
    COptionsCompressionPage* Compression() const { return compression_; }

private:
    QTabWidget* pages_;
    QDialogButtonBox* buttons_;
    COptionsCompressionPage* compression_;
};

// Shows the sheet modally over parent.
void ShowPreferences(QWidget* parent);

}  // namespace kino::app
