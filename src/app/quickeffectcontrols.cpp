/*
 * Keeps a combo box of quick effect entries in step with two things: the effects file, reached
 * through IViewRequests, and the name the selected object follows. Load and ShowName fill and
 * select the list with its signals blocked, so only a person's activation reaches Choose. Choose
 * either applies the entry through the view or, for an entry CQuickEffectList says saves, runs
 * Save. Save and Delete go through IUserPrompts before sending a request. Every crossing between
 * the list and the editing helpers converts between Qt strings and project bytes.
 */
#include "app/quickeffectcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/qtext.h"
#include "editing/quickeffectlist.h"
#include "editing/quickeffects.h"
#include "editing/transitionlist.h"

namespace kino::app {

using editing::CQuickEffectList;

CQuickEffectControls::CQuickEffectControls(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : QGroupBox(QStringLiteral("Quick Effects"), parent),
      m_requests(requests),
      m_prompts(prompts),
      m_list(new QComboBox(this)),
      m_save(new QPushButton(QStringLiteral("Save"), this)),
      m_delete(new QPushButton(QStringLiteral("Delete"), this)),
      m_additive(new QCheckBox(QStringLiteral("Additive Quick Effects"), this)) {
    setObjectName("QuickEffects");
    m_list->setObjectName("QuickEffectList");
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box is sized for at least 14 characters, however short or long the entries are.
    m_list->setMinimumContentsLength(14);
    m_save->setObjectName("QuickEffectSave");
    m_delete->setObjectName("QuickEffectDelete");
    m_additive->setObjectName("AdditiveQuickEffects");

    // Only a person's choice counts; loading fills and chooses without it.
    connect(m_list, &QComboBox::activated, this, &CQuickEffectControls::Choose);
    connect(m_save, &QPushButton::clicked, this, &CQuickEffectControls::Save);
    connect(m_delete, &QPushButton::clicked, this, &CQuickEffectControls::Delete);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 1, 2);
    layout->addWidget(m_save, 1, 0);
    layout->addWidget(m_delete, 1, 1);
    layout->addWidget(m_additive, 2, 0, 1, 2);
    // Starts on the customized entry before any object is loaded; like every Load, this also reads
    // the effect names from the view.
    Load(editing::kCustomizedEntry);
}

// Asks the view on every call, so each caller sees the file's current effects, converted to
// project bytes for the editing list helpers.
std::vector<std::string> CQuickEffectControls::FileNames() const {
    std::vector<std::string> names;
    for (const QString& name : m_requests.QuickEffectNames()) names.push_back(ToProjectText(name));
    return names;
}

void CQuickEffectControls::Load(const std::string& name) {
    m_name = name;
    // m_entries is kept in the same order as the combo items, so a combo index indexes m_entries
    // directly.
    m_entries = CQuickEffectList::Entries(FileNames());
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const std::string& entry : m_entries) m_list->addItem(FromProjectText(entry));
    ShowName();
}

void CQuickEffectControls::ShowName() {
    const QSignalBlocker block(m_list);
    // For a name missing from m_entries no item is current, and the combo box then shows the
    // placeholder set below, which is the name itself.
    m_list->setCurrentIndex(CQuickEffectList::IndexOf(m_entries, m_name));
    // A name the list lacks is still what the object follows.
    m_list->setPlaceholderText(FromProjectText(m_name));
}

void CQuickEffectControls::Choose(int index) {
    // Ignores activations whose index falls outside m_entries, such as -1.
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) return;
    const std::string entry = m_entries[static_cast<size_t>(index)];
    if (CQuickEffectList::ChoosingSaves(entry)) {
        Save();
        return;
    }
    // The view applies the effect and loads the pages again, this list among them.
    m_requests.QuickEffectApply(FromProjectText(entry), m_additive->isChecked());
}

void CQuickEffectControls::Save() {
    QStringList offered;
    for (const std::string& name : CQuickEffectList::SaveNames(FileNames())) offered << FromProjectText(name);
    const std::optional<QString> name = m_prompts.QuickEffectName(offered);
    // The list goes back to the object's effect; a save loads the pages again anyway.
    ShowName();
    // A cancelled prompt or a name made only of blanks sends nothing; otherwise the name is sent
    // untrimmed, as typed.
    if (name && !name->trimmed().isEmpty()) m_requests.QuickEffectSave(*name);
}

void CQuickEffectControls::Delete() {
    // Acts on the entry the combo box currently shows.
    const int index = m_list->currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) return;
    const std::string entry = m_entries[static_cast<size_t>(index)];
    // An entry CanDelete refuses, judged against the file's names, is skipped without asking
    // anything.
    if (!CQuickEffectList::CanDelete(entry, FileNames())) return;
    if (m_prompts.Ask(editing::CQuickEffects::DeleteQuestion(entry))) m_requests.QuickEffectDelete(FromProjectText(entry));
}

}  // namespace kino::app
