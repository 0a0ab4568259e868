/*
 * Builds the naming dialog around an editable combo box that offers the given effect names but
 * starts empty. The person either types a new name or picks an existing one, and Name returns
 * whatever text the box holds when the dialog closes.
 */
#include "app/quickeffectnamedlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kino::app {

CQuickEffectNameDlg::CQuickEffectNameDlg(const QStringList& names, QWidget* parent)
    : QDialog(parent), m_names(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Quick Effect Name"));
    setObjectName("QuickEffectNameDlg");
    m_names->setObjectName("QuickEffectNames");
    m_names->setEditable(true);
    // Typed text is never added as an item; it stays only as the edit text that Name reads.
    m_names->setInsertPolicy(QComboBox::NoInsert);
    m_names->addItems(names);
    // No item starts chosen and the field starts blank, so pressing OK without typing gives an
    // empty name.
    m_names->setCurrentIndex(-1);
    m_names->setEditText(QString());

    auto* intro = new QLabel(QStringLiteral("Saving a Quick Effect will store all of the current settings for the "
                                            "selected object in a Quick Effect."),
                             this);
    intro->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(new QLabel(QStringLiteral("Enter a name for the Quick Effect:"), this));
    layout->addWidget(m_names);
    layout->addWidget(buttons);
    // The focus starts in the name box so typing can begin at once.
    m_names->setFocus();
}

QString CQuickEffectNameDlg::Name() const { return m_names->currentText(); }

}  // namespace kino::app
