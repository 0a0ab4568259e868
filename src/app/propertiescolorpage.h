#pragma once

#include "app/propertiespage.h"
#include "editing/colorpage.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace kino::app {

class CColorSwatch;

// The "Color" page: opacity and colour factor of both states. Controls, by object name:
// "OpacityTransition" and "ColorTransition" ("Transition Style:"); in "Starting Opacity"
// the slider "StartOpacitySlider" with its field "StartOpacity"; in "Starting Color
// Factor" the "Color" button "StartColor", its swatch "StartSwatch" and the
// "Saturation:" slider "StartSaturation"; the ending groups the same with "End". Picking
// a colour (the colour dialog) or choosing a transition applies the page at once;
// moving sliders and typing enable Apply. An opacity outside 0 to 100 is refused.
class CPropertiesColorPage : public CPropertiesPage {
public:
    CPropertiesColorPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;
    const editing::CColorPage& Values() const { return m_values; }

protected:
    void Apply() override;

private:
    using EState = editing::CColorPage::EState;

    struct CStateControls {
        QSlider* opacitySlider;
        QLineEdit* opacity;
        QPushButton* color;
        CColorSwatch* swatch;
        QSlider* saturation;
    };

    CStateControls MakeState(const QString& prefix);
    void Connect(EState state);
    void PickColor(EState state);
    void ShowValues();
    void Enable();

    editing::CColorPage m_values;
    QComboBox* m_alphaTransition;
    QComboBox* m_colorTransition;
    CStateControls m_states[2];
};

}  // namespace kino::app
