/*
 * Edits an object's horizontal and vertical scale for the start and end states as a property page
 * over its own editing::CScalePage copy in m_values. Each state has a slider and a field per axis
 * plus a proportion lock. These are kept in m_states and indexed by Core::kStart and Core::kEnd,
 * which must therefore be 0 and 1. Connect wires one state: each change goes into m_values and
 * ShowState redraws that whole state, so a locked vertical follows its horizontal. Sliders apply
 * when a move ends, the transition list applies at once, and typing only enables Apply.
 */
#include "app/propertiesscalepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "app/effectpageparts.h"
#include "app/lockpicture.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

using Core = editing::CScalePage;
using namespace effectparts;

QSlider* MakeSlider(const QString& name, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    // setValue(100) runs before Connect, so it reaches no handler; ShowState later positions the
    // slider from m_values.
    slider->setRange(Core::kSliderMin, Core::kSliderMax);
    // A page step moves the value by 10 at a time, for example from 100 to 110.
    slider->setPageStep(10);
    slider->setValue(100);
    return slider;
}

}  // namespace

CPropertiesScalePage::CPropertiesScalePage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("ScaleProps.htm"), requests, prompts, parent),
      m_transition(MakeList(Core::Transitions(), QStringLiteral("ScaleTransition"), this)),
      m_states{MakeState(QStringLiteral("Start")), MakeState(QStringLiteral("End"))} {
    setObjectName("ScalePage");
    connect(m_transition, &QComboBox::activated, this, [this](int index) {
        m_values.transition = static_cast<uint16_t>(index);
        Enable();
        Apply();
    });
    Connect(Core::kStart);
    Connect(Core::kEnd);

    auto* transitionRow = new QHBoxLayout;
    transitionRow->addWidget(new QLabel(QStringLiteral("Transition Style:"), this));
    transitionRow->addWidget(m_transition);
    transitionRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(transitionRow);
    for (const auto& [title, state] : {std::pair{QStringLiteral("Starting Scale"), Core::kStart},
                                       std::pair{QStringLiteral("Ending Scale"), Core::kEnd}}) {
        // The state constant indexes m_states, so each title is paired with the controls that
        // Connect wired for that state.
        const CStateControls& controls = m_states[state];
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        grid->addWidget(new QLabel(QStringLiteral("Horizontal:"), group), 0, 0);
        grid->addWidget(controls.horizontalSlider, 0, 1);
        grid->addWidget(controls.horizontal, 0, 2);
        grid->addWidget(new QLabel(QStringLiteral("Vertical:"), group), 1, 0);
        grid->addWidget(controls.verticalSlider, 1, 1);
        grid->addWidget(controls.vertical, 1, 2);
        // The lock spans both rows in column 3, beside the pair it ties together; column 1 gives
        // the sliders the spare width.
        grid->addWidget(controls.lock, 0, 3, 2, 1);
        grid->setColumnStretch(1, 1);
        layout->addWidget(group);
    }
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
    ShowValues();
}

CPropertiesScalePage::CStateControls CPropertiesScalePage::MakeState(const QString& prefix) {
    CStateControls controls{MakeSlider(prefix + "HorizontalSlider", this), MakeField(prefix + "Horizontal", this),
                            MakeSlider(prefix + "VerticalSlider", this), MakeField(prefix + "Vertical", this),
                            new QCheckBox(this)};
    for (QLineEdit* field : {controls.horizontal, controls.vertical}) field->setMaximumWidth(60);
    controls.lock->setObjectName(prefix + "Lock");
    controls.lock->setIcon(QIcon(LockPicture()));
    controls.lock->setToolTip(QStringLiteral("Keep the proportions"));
    return controls;
}

void CPropertiesScalePage::Connect(EState state) {
    const CStateControls& controls = m_states[state];
    connect(controls.horizontalSlider, &QSlider::valueChanged, this, [this, state](int position) {
        // valueChanged fires for each step of a drag as well as for keys and clicks. The value is
        // stored and shown on each step, and SliderMoved decides whether to send it.
        m_values.MoveHorizontalSlider(state, position);
        ShowState(state);
        SliderMoved(m_states[state].horizontalSlider);
    });
    connect(controls.verticalSlider, &QSlider::valueChanged, this, [this, state](int position) {
        m_values.MoveVerticalSlider(state, position);
        ShowState(state);
        SliderMoved(m_states[state].verticalSlider);
    });
    for (QSlider* slider : {controls.horizontalSlider, controls.verticalSlider})
        connect(slider, &QSlider::sliderReleased, this, [this] { Apply(); });
    connect(controls.horizontal, &QLineEdit::textEdited, this, [this, state](const QString& text) {
        // SetHorizontalText may also change a locked state's vertical text, so the whole state is
        // redrawn, skipping the field being typed into so that its cursor stays put.
        m_values.SetHorizontalText(state, text.toStdString());
        ShowState(state, m_states[state].horizontal);
        ApplyButton()->setEnabled(true);
    });
    connect(controls.vertical, &QLineEdit::textEdited, this, [this, state](const QString& text) {
        // The vertical text is stored directly; ShowState then moves the slider to match it.
        m_values.states[state].vertical = text.toStdString();
        ShowState(state, m_states[state].vertical);
        ApplyButton()->setEnabled(true);
    });
    // Ticking a lock takes the ratio afresh without sending anything to the view.
    connect(controls.lock, &QCheckBox::clicked, this, [this, state](bool checked) {
        // Enable runs because the lock decides whether the vertical controls are usable; the Apply
        // button is left as it was.
        m_values.SetLocked(state, checked);
        Enable();
    });
}

void CPropertiesScalePage::SliderMoved(QSlider* slider) {
    // Enabled first, so a drag in progress leaves the change pending; if SendObjectPage refuses
    // the values, the button stays enabled.
    ApplyButton()->setEnabled(true);
    // A drag applies on release; a step by key or a click beside the handle is a whole
    // move at once.
    if (!slider->isSliderDown()) Apply();
}

void CPropertiesScalePage::ShowState(EState state, const QLineEdit* typing) {
    const Core::CState& values = m_values.states[state];
    const CStateControls& controls = m_states[state];
    if (controls.horizontal != typing) ShowText(controls.horizontal, values.horizontal);
    if (controls.vertical != typing) ShowText(controls.vertical, values.vertical);
    // Sliders are positioned from the stored text through Core::SliderPosition, so the typed text
    // and the slider stay in step.
    ShowPosition(controls.horizontalSlider, Core::SliderPosition(values.horizontal));
    ShowPosition(controls.verticalSlider, Core::SliderPosition(values.vertical));
}

void CPropertiesScalePage::Load(const editing::CEditorSession& session) {
    // Without a selected object, the previous values are shown again.
    if (const model::CVFBObject* object = SelectedObject(session)) m_values.Load(*object);
    ShowValues();
}

void CPropertiesScalePage::ShowValues() {
    ShowEntry(m_transition, m_values.transition);
    for (const EState state : {Core::kStart, Core::kEnd}) {
        ShowState(state);
        // setChecked does not emit clicked, so loading the lock state never calls SetLocked.
        m_states[state].lock->setChecked(m_values.states[state].locked);
    }
    Enable();
    ApplyButton()->setEnabled(false);
}

void CPropertiesScalePage::Enable() {
    // The end state's horizontal slider, field and lock follow EndEnabled. Each state's vertical
    // pair follows VerticalEnabled alone, so EndEnabled does not switch the end vertical controls
    // here.
    const bool end = m_values.EndEnabled();
    const CStateControls& endControls = m_states[Core::kEnd];
    for (QWidget* control : {static_cast<QWidget*>(endControls.horizontalSlider),
                             static_cast<QWidget*>(endControls.horizontal), static_cast<QWidget*>(endControls.lock)})
        control->setEnabled(end);
    for (const EState state : {Core::kStart, Core::kEnd}) {
        m_states[state].verticalSlider->setEnabled(m_values.VerticalEnabled(state));
        m_states[state].vertical->setEnabled(m_values.VerticalEnabled(state));
    }
}

void CPropertiesScalePage::Apply() { SendObjectPage(m_values); }

}  // namespace kino::app
