/*
 * Drives an object's colour page: opacity and colour-factor settings for a start state and an end
 * state, plus a transition style list for each of the two. The values live in an
 * editing::CColorPage. MakeState makes each state's controls, and Connect wires them with the
 * state's index captured. Choosing a transition or a colour applies at once, while moving a slider
 * or typing only enables Apply. ShowValues redraws everything from the values and disables Apply,
 * and Enable opens or closes the end state's controls.
 */
#include "app/propertiescolorpage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/colorswatch.h"
#include "app/effectpageparts.h"
#include "editing/pagefield.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

using Core = editing::CColorPage;
using namespace effectparts;

// A slider from 0 to 100 that moves by 10 on page keys. position is its starting value: 100 for
// opacity and 0 for saturation.
QSlider* MakeSlider(const QString& name, int position, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(0, 100);
    slider->setPageStep(10);
    slider->setValue(position);
    return slider;
}

QHBoxLayout* TransitionRow(QComboBox* list, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Transition Style:"), parent));
    row->addWidget(list);
    row->addStretch(1);
    return row;
}

}  // namespace

CPropertiesColorPage::CPropertiesColorPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("ColorProps.htm"), requests, prompts, parent),
      m_alphaTransition(MakeList(Core::Transitions(), QStringLiteral("OpacityTransition"), this)),
      m_colorTransition(MakeList(Core::Transitions(), QStringLiteral("ColorTransition"), this)),
      m_states{MakeState(QStringLiteral("Start")), MakeState(QStringLiteral("End"))} {
    setObjectName("ColorPage");
    // The list index is stored as it is. Enable runs before Apply so that the end state's controls
    // are switched from the updated values.
    connect(m_alphaTransition, &QComboBox::activated, this, [this](int index) {
        m_values.alphaTransition = static_cast<uint16_t>(index);
        Enable();
        Apply();
    });
    connect(m_colorTransition, &QComboBox::activated, this, [this](int index) {
        m_values.colorTransition = static_cast<uint16_t>(index);
        Enable();
        Apply();
    });
    Connect(Core::kStart);
    Connect(Core::kEnd);

    auto* opacityGroups = new QHBoxLayout;
    auto* colorGroups = new QHBoxLayout;
    // Each pass builds one state's opacity group and colour-factor group. The start groups are
    // added first, so they sit on the left.
    for (const EState state : {Core::kStart, Core::kEnd}) {
        const CStateControls& controls = m_states[state];
        const QString when = state == Core::kStart ? QStringLiteral("Starting") : QStringLiteral("Ending");

        auto* opacity = new QGroupBox(when + " Opacity", this);
        auto* opacityRow = new QHBoxLayout(opacity);
        opacityRow->addWidget(controls.opacitySlider, 1);
        opacityRow->addWidget(controls.opacity);
        opacityGroups->addWidget(opacity);

        auto* factor = new QGroupBox(when + " Color Factor", this);
        auto* grid = new QGridLayout(factor);
        grid->addWidget(controls.color, 0, 0);
        grid->addWidget(controls.swatch, 0, 1, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Saturation:"), factor), 1, 0);
        grid->addWidget(controls.saturation, 1, 1, 1, 2);
        // The 0% and 100% captions sit under the two ends of the saturation slider, which spans
        // columns 1 and 2.
        grid->addWidget(new QLabel(QStringLiteral("0%"), factor), 2, 1, Qt::AlignLeft);
        grid->addWidget(new QLabel(QStringLiteral("100%"), factor), 2, 2, Qt::AlignRight);
        colorGroups->addWidget(factor);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(TransitionRow(m_alphaTransition, this));
    layout->addLayout(opacityGroups);
    layout->addLayout(TransitionRow(m_colorTransition, this));
    layout->addLayout(colorGroups);
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
    // Fills the controls from the default values and leaves Apply disabled.
    ShowValues();
}

CPropertiesColorPage::CStateControls CPropertiesColorPage::MakeState(const QString& prefix) {
    // Aggregate order: opacity slider, opacity field, colour button, swatch, saturation slider.
    CStateControls controls{MakeSlider(prefix + "OpacitySlider", 100, this), MakeField(prefix + "Opacity", this),
                            new QPushButton(QStringLiteral("Color"), this), new CColorSwatch(this),
                            MakeSlider(prefix + "Saturation", 0, this)};
    controls.opacity->setMaximumWidth(50);
    controls.color->setObjectName(prefix + "Color");
    controls.swatch->setObjectName(prefix + "Swatch");
    return controls;
}

void CPropertiesColorPage::Connect(EState state) {
    const CStateControls& controls = m_states[state];
    // Slider to text: the position becomes the state's opacity text, which is also shown in the
    // field.
    connect(controls.opacitySlider, &QSlider::valueChanged, this, [this, state](int position) {
        m_values.states[state].opacity = editing::pagefield::WholeText(position);
        ShowText(m_states[state].opacity, m_values.states[state].opacity);
        ApplyButton()->setEnabled(true);
    });
    // Text to slider: OpacitySlider turns the typed text into a slider position, so the two
    // controls stay in step.
    connect(controls.opacity, &QLineEdit::textEdited, this, [this, state](const QString& text) {
        m_values.states[state].opacity = text.toStdString();
        ShowPosition(m_states[state].opacitySlider, Core::OpacitySlider(m_values.states[state].opacity));
        ApplyButton()->setEnabled(true);
    });
    // MoveSaturation keeps the state's saturation in the values. Unlike the colour button, moving
    // the slider only enables Apply.
    connect(controls.saturation, &QSlider::valueChanged, this, [this, state](int position) {
        m_values.MoveSaturation(state, position);
        ApplyButton()->setEnabled(true);
    });
    connect(controls.color, &QPushButton::clicked, this, [this, state] { PickColor(state); });
}

void CPropertiesColorPage::PickColor(EState state) {
    // The dialog opens on the state's picked colour. Cancelling changes nothing and applies
    // nothing.
    const std::optional<uint32_t> colour = Prompts().ChooseColor(m_values.states[state].picked);
    if (!colour) return;
    m_values.PickColor(state, *colour);
    // After PickColor, both the swatch and the saturation slider are redrawn from the values.
    m_states[state].swatch->SetColor(m_values.states[state].picked);
    ShowPosition(m_states[state].saturation, m_values.states[state].saturation);
    Apply();
}

void CPropertiesColorPage::Load(const editing::CEditorSession& session) {
    // When no object is selected, the previous values stay and are only redrawn.
    if (const model::CVFBObject* object = SelectedObject(session)) m_values.Load(*object);
    ShowValues();
}

void CPropertiesColorPage::ShowValues() {
    ShowEntry(m_alphaTransition, m_values.alphaTransition);
    ShowEntry(m_colorTransition, m_values.colorTransition);
    for (const EState state : {Core::kStart, Core::kEnd}) {
        const Core::CState& values = m_values.states[state];
        const CStateControls& controls = m_states[state];
        ShowText(controls.opacity, values.opacity);
        ShowPosition(controls.opacitySlider, Core::OpacitySlider(values.opacity));
        ShowPosition(controls.saturation, values.saturation);
        controls.swatch->SetColor(values.picked);
    }
    Enable();
    // Apply ends disabled because the controls now match the values.
    ApplyButton()->setEnabled(false);
}

// Only the end state's controls are switched here; nothing in this page disables the start state's
// controls.
void CPropertiesColorPage::Enable() {
    const CStateControls& end = m_states[Core::kEnd];
    end.opacitySlider->setEnabled(m_values.EndOpacityEnabled());
    end.opacity->setEnabled(m_values.EndOpacityEnabled());
    end.color->setEnabled(m_values.EndColorEnabled());
    end.saturation->setEnabled(m_values.EndColorEnabled());
}

// Sends the page's whole value set, with both states and both transitions, through the base page.
void CPropertiesColorPage::Apply() { SendObjectPage(m_values); }

}  // namespace kino::app
