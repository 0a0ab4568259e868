/*
 * Builds the modal preferences dialog: a tab widget above an OK/Cancel button box, with the
 * compression page as its tab. OK makes the compression page store its values and then closes the
 * dialog as accepted. Cancel only rejects, so nothing is written. ShowPreferences runs the sheet
 * on its stack and returns when it closes.
 */
#include "app/preferencessheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/optionscompressionpage.h"

namespace kino::app {

CPreferencesSheet::CPreferencesSheet(QWidget* parent)
    : QDialog(parent),
      pages_(new QTabWidget(this)),
      buttons_(new QDialogButtonBox(this)),
      compression_(new COptionsCompressionPage(this)) {
    setWindowTitle(QStringLiteral("Preferences"));
    buttons_->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons_->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // The sheet's pages take effect with OK: its Apply button is there but hidden.
    buttons_->addButton(QStringLiteral("Apply"), QDialogButtonBox::ApplyRole)->setVisible(false);
    // Store runs before accept(), so the settings are written before exec returns to the caller.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        compression_->Store();
        accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons_);
    AddPage(compression_, QStringLiteral("Compression"));
    resize(420, 360);
}

int CPreferencesSheet::AddPage(QWidget* page, const QString& title) {
    return pages_->addTab(page, title);
}

void ShowPreferences(QWidget* parent) {
    CPreferencesSheet sheet(parent);
    sheet.exec();
}

}  // namespace kino::app
