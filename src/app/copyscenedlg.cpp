/*
 * The Qt face of a Copy Scene values object. The fields are loaded from the values, and each check
 * box toggle writes back at once. ShowOptions then re-reads both boxes, because the values object
 * can change or disable one option when the other changes. OK parses both fields into the values
 * and lets the apply callback decide whether the dialog closes.
 */
#include "app/copyscenedlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kino::app {

CCopySceneDlg::CCopySceneDlg(editing::CCopySceneDialog& values, IUserPrompts::CopySceneApply apply, QWidget* parent)
    : QDialog(parent), m_values(values), m_apply(std::move(apply)) {
    setWindowTitle("Copy Scene");
    setObjectName("CopySceneDialog");

    m_from = new QComboBox(this);
    m_from->setObjectName("From");
    // The list is editable, so a number that is not among the listed choices can still be typed.
    m_from->setEditable(true);
    for (const std::string& choice : values.FromChoices()) m_from->addItem(QString::fromStdString(choice));
    m_from->setCurrentText(QString::number(values.m_from));

    m_to = new QLineEdit(QString::number(values.m_to), this);
    m_to->setObjectName("To");
    // The validator limits typing to the range -99999 to 99999. It still lets partial text such as
    // a lone "-" stand, which accept parses.
    m_to->setValidator(new QIntValidator(-99999, 99999, m_to));

    m_continue = new QCheckBox("Continue from end of scene", this);
    m_continue->setObjectName("ContinueFromEnd");
    m_effects = new QCheckBox("Copy Effects", this);
    m_effects->setObjectName("CopyEffects");
    ShowOptions();
    // After every toggle, ShowOptions redraws both boxes from the values object, which decides
    // their state.
    connect(m_continue, &QCheckBox::toggled, this, [this](bool ticked) {
        m_values.SetContinueFromEnd(ticked);
        ShowOptions();
    });
    connect(m_effects, &QCheckBox::toggled, this, [this](bool ticked) {
        m_values.SetCopyEffects(ticked);
        ShowOptions();
    });

    auto* prompt = new QLabel(QString::fromLatin1(editing::CCopySceneDialog::kPrompt), this);
    prompt->setWordWrap(true);
    auto* fields = new QFormLayout;
    fields->addRow("FROM", m_from);
    fields->addRow("TO", m_to);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCopySceneDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCopySceneDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(fields);
    layout->addWidget(m_continue);
    layout->addWidget(m_effects);
    layout->addWidget(buttons);
}

void CCopySceneDlg::ShowOptions() {
    // The blockers stop setChecked from firing toggled, which would call the handlers above again
    // from inside them.
    const QSignalBlocker blockContinue(m_continue);
    const QSignalBlocker blockEffects(m_effects);
    m_continue->setChecked(m_values.ContinueFromEnd());
    m_continue->setEnabled(m_values.ContinueFromEndEnabled());
    m_effects->setChecked(m_values.CopyEffects());
    m_effects->setEnabled(m_values.CopyEffectsEnabled());
}

void CCopySceneDlg::accept() {
    // A field that holds no number counts as 0, which the checks refuse.
    m_values.m_from = m_from->currentText().trimmed().toInt();
    m_values.m_to = m_to->text().trimmed().toInt();
    // The parsed numbers stay in the values even when apply refuses, and the dialog stays open for
    // correction.
    if (m_apply(m_values)) QDialog::accept();
}

}  // namespace kino::app
