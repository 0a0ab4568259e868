/*
 * Builds the links page over editing::CLinkPage: a type list, an address field and a scene list
 * that share one grid cell, and an editable target list. Edits write straight into the values and
 * enable Apply, while choosing a type applies at once. Enable asks the values which of the address
 * field, the scene list and the target are shown or enabled. Load refreshes the scene labels from
 * the session before loading the selected object, and ShowValues rebuilds the scene list from
 * those labels.
 */
#include "app/propertieslinkpage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/effectpageparts.h"
#include "app/qtext.h"
#include "editing/editorsession.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

using Core = editing::CLinkPage;
using namespace effectparts;

}  // namespace

CPropertiesLinkPage::CPropertiesLinkPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("LinksProps.htm"), requests, prompts, parent),
      m_type(MakeList(Core::Types(), QStringLiteral("LinkType"), this)),
      m_url(MakeField(QStringLiteral("LinkUrl"), this)),
      m_scene(MakeList({}, QStringLiteral("LinkScene"), this)),
      m_target(MakeList(Core::Targets(), QStringLiteral("LinkTarget"), this)) {
    setObjectName("LinkPage");
    m_target->setEditable(true);
    m_target->setMinimumWidth(140);

    connect(m_type, &QComboBox::activated, this, [this](int index) {
        // The list index is stored as the type value, so the entries of Core::Types() must stay in
        // type order.
        m_values.type = static_cast<uint16_t>(index);
        Enable();
        Apply();
        // The new type is stored; what goes with it is still to be filled in.
        ApplyButton()->setEnabled(true);
    });
    connect(m_url, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.url = ToProjectText(text);
        ApplyButton()->setEnabled(true);
    });
    connect(m_scene, &QComboBox::activated, this, [this](int index) {
        m_values.ChooseScene(ToProjectText(m_scene->itemText(index)));
        ApplyButton()->setEnabled(true);
    });
    // editTextChanged fires both when text is typed and when an entry is chosen; ShowValues blocks
    // it while loading.
    connect(m_target, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_values.target = ToProjectText(text);
        ApplyButton()->setEnabled(true);
    });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Type:"), this), 0, 0);
    grid->addWidget(m_type, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Link:"), this), 1, 0);
    // The address field and the scene list share a place; the type shows one of them.
    grid->addWidget(m_url, 1, 1, 1, 2);
    grid->addWidget(m_scene, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Target:"), this), 2, 0);
    grid->addWidget(m_target, 2, 1);
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
    ShowValues();
}

void CPropertiesLinkPage::Load(const editing::CEditorSession& session) {
    m_values.SetSceneLabels(session.LinkSceneLabels());
    if (const model::CVFBObject* object = SelectedObject(session)) m_values.Load(*object);
    ShowValues();
}

void CPropertiesLinkPage::ShowValues() {
    {
        const QSignalBlocker block(m_scene);
        m_scene->clear();
        for (const std::string& label : m_values.SceneLabels()) m_scene->addItem(FromProjectText(label));
        const QString chosen = FromProjectText(m_values.SceneText());
        // An empty scene text leaves no entry chosen. A text not found among the labels also gives
        // -1 from findText.
        m_scene->setCurrentIndex(chosen.isEmpty() ? -1 : m_scene->findText(chosen, Qt::MatchExactly));
    }
    {
        const QSignalBlocker block(m_target);
        m_target->setEditText(FromProjectText(m_values.target));
    }
    // These two need no blocking: setText does not emit textEdited, and the type list reacts only
    // to activated, so neither handler runs.
    ShowEntry(m_type, m_values.type);
    m_url->setText(FromProjectText(m_values.url));
    Enable();
    ApplyButton()->setEnabled(false);
}

void CPropertiesLinkPage::Enable() {
    m_url->setVisible(m_values.UrlVisible());
    m_url->setEnabled(m_values.UrlEnabled());
    m_scene->setVisible(m_values.SceneListVisible());
    // The scene list is enabled exactly when it is visible.
    m_scene->setEnabled(m_values.SceneListVisible());
    m_target->setEnabled(m_values.TargetEnabled());
}

void CPropertiesLinkPage::Apply() { SendObjectPage(m_values); }

}  // namespace kino::app
