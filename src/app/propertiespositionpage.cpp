/*
 * Shows and edits an object's start and end position as a property page. The constructor builds
 * the transition list and, for each state, two anchor lists and two pixel fields, and wires them
 * to m_values, the editing::CPositionPage copy the page owns. Load copies the selected object into
 * m_values and ShowValues puts it on the controls. A list choice writes m_values and sends it
 * through SendObjectPage at once, while typed pixel text is only stored until Apply. Enable runs
 * after each change to m_values because which controls are usable depends on the current values.
 */
#include "app/propertiespositionpage.h"

#include <utility>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/effectpageparts.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

using Core = editing::CPositionPage;
using namespace effectparts;

// One state's group: the horizontal and vertical anchor lists, each with its pixel field.
QGroupBox* StateGroup(const QString& title, QComboBox* horizontal, QLineEdit* x, QComboBox* vertical,
                      QLineEdit* y, QWidget* parent) {
    // The pixel field sits in column 2 beside its anchor list; column 3 takes the spare width, so
    // the controls keep their natural size on the left.
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Horizontal:"), group), 0, 0);
    grid->addWidget(horizontal, 0, 1);
    grid->addWidget(x, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vertical:"), group), 1, 0);
    grid->addWidget(vertical, 1, 1);
    grid->addWidget(y, 1, 2);
    x->setMaximumWidth(80);
    y->setMaximumWidth(80);
    grid->setColumnStretch(3, 1);
    return group;
}

}  // namespace

CPropertiesPositionPage::CPropertiesPositionPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("PositionProps.htm"), requests, prompts, parent),
      m_transition(MakeList(Core::Transitions(), QStringLiteral("PositionTransition"), this)),
      m_horzB(MakeList(Core::HorizontalAnchors(), QStringLiteral("StartHorizontal"), this)),
      m_vertB(MakeList(Core::VerticalAnchors(), QStringLiteral("StartVertical"), this)),
      m_horzE(MakeList(Core::HorizontalAnchors(), QStringLiteral("EndHorizontal"), this)),
      m_vertE(MakeList(Core::VerticalAnchors(), QStringLiteral("EndVertical"), this)),
      m_xB(MakeField(QStringLiteral("StartX"), this)),
      m_yB(MakeField(QStringLiteral("StartY"), this)),
      m_xE(MakeField(QStringLiteral("EndX"), this)),
      m_yE(MakeField(QStringLiteral("EndY"), this)) {
    setObjectName("PositionPage");

    // A chosen entry applies the page at once.
    const auto choose = [this](QComboBox* list, auto setter) {
        // QComboBox::activated fires only for a user's choice, so ShowValues setting the lists
        // never applies the page. Enable runs before Apply so the enabling matches the new choice
        // even when SendObjectPage refuses the values.
        connect(list, &QComboBox::activated, this, [this, setter](int index) {
            setter(m_values, index);
            Enable();
            Apply();
        });
    };
    choose(m_transition, [](Core& v, int i) { v.transition = static_cast<uint16_t>(i); });
    choose(m_horzB, [](Core& v, int i) { v.horzB = i; });
    choose(m_vertB, [](Core& v, int i) { v.vertB = i; });
    choose(m_horzE, [](Core& v, int i) { v.horzE = i; });
    choose(m_vertE, [](Core& v, int i) { v.vertE = i; });
    // Typing only enables Apply.
    for (auto [field, text] : {std::pair{m_xB, &m_values.xB}, std::pair{m_yB, &m_values.yB},
                               std::pair{m_xE, &m_values.xE}, std::pair{m_yE, &m_values.yE}})
        connect(field, &QLineEdit::textEdited, this, [this, text = text](const QString& typed) {
            *text = typed.toStdString();
            // Each lambda holds a pointer into m_values, which lives as long as the page. The text
            // is stored unchecked until SendObjectPage validates it. textEdited, unlike
            // textChanged, ignores ShowText's own writes, so loading never enables Apply.
            ApplyButton()->setEnabled(true);
        });

    auto* transitionRow = new QHBoxLayout;
    transitionRow->addWidget(new QLabel(QStringLiteral("Transition Style:"), this));
    transitionRow->addWidget(m_transition);
    transitionRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(transitionRow);
    layout->addWidget(StateGroup(QStringLiteral("Starting Position"), m_horzB, m_xB, m_vertB, m_yB, this));
    layout->addWidget(StateGroup(QStringLiteral("Ending Position"), m_horzE, m_xE, m_vertE, m_yE, this));
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
    ShowValues();
}

void CPropertiesPositionPage::Load(const editing::CEditorSession& session) {
    // With no selected object, m_values keeps its last values and ShowValues only shows them
    // again.
    if (const model::CVFBObject* object = SelectedObject(session)) m_values.Load(*object);
    ShowValues();
}

void CPropertiesPositionPage::ShowValues() {
    ShowEntry(m_transition, m_values.transition);
    ShowEntry(m_horzB, m_values.horzB);
    ShowEntry(m_vertB, m_values.vertB);
    ShowEntry(m_horzE, m_values.horzE);
    ShowEntry(m_vertE, m_values.vertE);
    ShowText(m_xB, m_values.xB);
    ShowText(m_yB, m_values.yB);
    ShowText(m_xE, m_values.xE);
    ShowText(m_yE, m_values.yE);
    Enable();
    // Disabled last because loading replaces anything typed; the constructor's call makes the
    // first display match the default m_values.
    ApplyButton()->setEnabled(false);
}

void CPropertiesPositionPage::Enable() {
    m_xB->setEnabled(m_values.StartXEnabled());
    m_yB->setEnabled(m_values.StartYEnabled());
    // Both end anchor lists are switched by one rule, while each pixel field is switched by its
    // own.
    m_horzE->setEnabled(m_values.EndAnchorsEnabled());
    m_vertE->setEnabled(m_values.EndAnchorsEnabled());
    m_xE->setEnabled(m_values.EndXEnabled());
    m_yE->setEnabled(m_values.EndYEnabled());
}

void CPropertiesPositionPage::Apply() { SendObjectPage(m_values); }

}  // namespace kino::app
