#pragma once

#include <QDialog>

class QDialogButtonBox;
class QTabWidget;

namespace kino::app {

// The "Preferences" sheet: its pages in tabs, with "OK" and "Cancel"; OK keeps what the
// pages hold, Cancel leaves the settings as they were.
class CPreferencesSheet : public QDialog {
public:
    explicit CPreferencesSheet(QWidget* parent = nullptr);

    int AddPage(QWidget* page, const QString& title);
    QTabWidget* Pages() const { return pages_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

private:
    QTabWidget* pages_;
    QDialogButtonBox* buttons_;
};

// Shows the sheet modally over parent.
void ShowPreferences(QWidget* parent);

}  // namespace kino::app
