#include "app/fontnamedlg.h"

#include <utility>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kino::app {

// The Accept callback decides whether the name is usable, so the rules for names live outside this
// dialog.
CFontNameDlg::CFontNameDlg(Accept accept, QWidget* parent)
    : QDialog(parent), m_accept(std::move(accept)), m_name(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Font Configuration Name"));
    setObjectName("FontNameDlg");
    m_name->setObjectName("FontStyleName");
    // setMaxLength stops typing at 20 characters, so the callback never receives a longer name
    // from this field.
    m_name->setMaxLength(kMaxLength);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFontNameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please enter a name for this configuration."), this));
    layout->addWidget(m_name);
    layout->addWidget(buttons);
    // The focus starts in the name field, so the name can be typed at once.
    m_name->setFocus();
}

void CFontNameDlg::accept() {
    // The text goes to the callback untrimmed, including an empty name. Cancel bypasses the
    // callback entirely.
    if (m_accept(m_name->text())) QDialog::accept();
}

}  // namespace kino::app
