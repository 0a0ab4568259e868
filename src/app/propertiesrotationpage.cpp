/*
 * Edits an object's start and end rotation or skew as a property page over its own
 * editing::CRotationPage copy in m_values. The constructor creates the mode buttons, the
 * transition list and three fields per state, connects them, and ShowValues fills them. A mode or
 * transition change updates m_values, re-enables the fields and sends the page through
 * SendObjectPage at once; typing only stores the text and enables Apply. Typed angles go through
 * SetStartAngle and SetEndAngle, and the other fields are redrawn afterwards because those setters
 * may change more than the angle.
 */
#include "app/propertiesrotationpage.h"

#include <utility>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/effectpageparts.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

using Core = editing::CRotationPage;
using namespace effectparts;

QGroupBox* StateGroup(const QString& title, QLineEdit* angle, QLineEdit* horizontal, QLineEdit* vertical,
                      QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Angle:"), group), 0, 0);
    grid->addWidget(angle, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Horizontal Skew:"), group), 1, 0);
    grid->addWidget(horizontal, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Vertical Skew:"), group), 2, 0);
    grid->addWidget(vertical, 2, 1);
    // Column 2 takes the spare width, so the labels and fields keep their natural size.
    grid->setColumnStretch(2, 1);
    return group;
}

}  // namespace

CPropertiesRotationPage::CPropertiesRotationPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("RotationProps.htm"), requests, prompts, parent),
      m_skew(new QRadioButton(QStringLiteral("Skew"), this)),
      m_rotate(new QRadioButton(QStringLiteral("Rotate"), this)),
      m_transition(MakeList(Core::Transitions(), QStringLiteral("RotationTransition"), this)),
      m_angleB(MakeField(QStringLiteral("StartAngle"), this)),
      m_horzB(MakeField(QStringLiteral("StartSkewHorizontal"), this)),
      m_vertB(MakeField(QStringLiteral("StartSkewVertical"), this)),
      m_angleE(MakeField(QStringLiteral("EndAngle"), this)),
      m_horzE(MakeField(QStringLiteral("EndSkewHorizontal"), this)),
      m_vertE(MakeField(QStringLiteral("EndSkewVertical"), this)) {
    setObjectName("RotationPage");
    m_skew->setObjectName("SkewMode");
    m_rotate->setObjectName("RotateMode");

    connect(m_rotate, &QRadioButton::clicked, this, [this] {
        // Clicking the button that is already checked changes nothing and sends nothing.
        if (m_values.mode == Core::kRotate) return;
        m_values.ChooseRotate();
        // ChooseRotate may rewrite field values, so every field is shown again; the skew handler
        // makes no such call.
        ShowFields();
        Enable();
        Apply();
    });
    connect(m_skew, &QRadioButton::clicked, this, [this] {
        if (m_values.mode == Core::kSkew) return;
        m_values.ChooseSkew();
        Enable();
        Apply();
    });
    connect(m_transition, &QComboBox::activated, this, [this](int index) {
        m_values.transition = static_cast<uint16_t>(index);
        Enable();
        Apply();
    });
    connect(m_angleB, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.SetStartAngle(text.toStdString());
        // The typed field is skipped because setText would move its cursor and clear its undo
        // history while the user is typing. The other fields show what SetStartAngle left, such as
        // an angle copied into both skew fields in rotate mode.
        ShowFields(m_angleB);
        ApplyButton()->setEnabled(true);
    });
    connect(m_angleE, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.SetEndAngle(text.toStdString());
        ShowFields(m_angleE);
        ApplyButton()->setEnabled(true);
    });
    for (auto [field, text] : {std::pair{m_horzB, &m_values.horzB}, std::pair{m_vertB, &m_values.vertB},
                               std::pair{m_horzE, &m_values.horzE}, std::pair{m_vertE, &m_values.vertE}})
        connect(field, &QLineEdit::textEdited, this, [this, text = text](const QString& typed) {
            *text = typed.toStdString();
            // Skew text is stored as typed, with no redisplay, and is checked only when
            // SendObjectPage validates it.
            ApplyButton()->setEnabled(true);
        });

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(m_skew);
    topRow->addWidget(m_rotate);
    topRow->addSpacing(16);
    topRow->addWidget(new QLabel(QStringLiteral("Transition Style:"), this));
    topRow->addWidget(m_transition);
    topRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addWidget(StateGroup(QStringLiteral("Starting Angle"), m_angleB, m_horzB, m_vertB, this));
    layout->addWidget(StateGroup(QStringLiteral("Ending Angle"), m_angleE, m_horzE, m_vertE, this));
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
    ShowValues();
}

void CPropertiesRotationPage::Load(const editing::CEditorSession& session) {
    if (const model::CVFBObject* object = SelectedObject(session)) m_values.Load(*object);
    ShowValues();
}

void CPropertiesRotationPage::ShowFields(const QLineEdit* typing) {
    // Pairs each field with its string in m_values. typing is null unless a field is being typed
    // into, in which case all six fields are shown.
    for (auto [field, text] : {std::pair{m_angleB, &m_values.angleB}, std::pair{m_horzB, &m_values.horzB},
                               std::pair{m_vertB, &m_values.vertB}, std::pair{m_angleE, &m_values.angleE},
                               std::pair{m_horzE, &m_values.horzE}, std::pair{m_vertE, &m_values.vertE}})
        if (field != typing) ShowText(field, *text);
}

void CPropertiesRotationPage::ShowValues() {
    {
        // Checking one radio button unchecks its auto-exclusive sibling. The blockers silence both
        // buttons' signals until the inner scope ends, before the transition and the fields are
        // shown.
        const QSignalBlocker skewBlock(m_skew);
        const QSignalBlocker rotateBlock(m_rotate);
        (m_values.mode == Core::kSkew ? m_skew : m_rotate)->setChecked(true);
    }
    ShowEntry(m_transition, m_values.transition);
    ShowFields();
    Enable();
    // Disabled last, so a Load or the constructor's call leaves nothing pending.
    ApplyButton()->setEnabled(false);
}

void CPropertiesRotationPage::Enable() {
    m_angleB->setEnabled(m_values.StartAngleEnabled());
    m_angleE->setEnabled(m_values.EndAngleEnabled());
    // A state's two skew fields are switched together, while each angle field is switched by its
    // own rule.
    m_horzB->setEnabled(m_values.StartSkewEnabled());
    m_vertB->setEnabled(m_values.StartSkewEnabled());
    m_horzE->setEnabled(m_values.EndSkewEnabled());
    m_vertE->setEnabled(m_values.EndSkewEnabled());
}

void CPropertiesRotationPage::Apply() { SendObjectPage(m_values); }

}  // namespace kino::app
