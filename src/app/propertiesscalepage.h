#pragma once

#include "app/propertiespage.h"
#include "editing/scalepage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

namespace kino::app {

// The "Scale" page: horizontal and vertical percent of both states. Controls, by object
// name: "ScaleTransition" ("Transition Style:"); in "Starting Scale" the sliders
// "StartHorizontalSlider" and "StartVerticalSlider" with their fields "StartHorizontal"
// and "StartVertical" and the proportion lock "StartLock" (a check box showing a
// padlock); in "Ending Scale" the same with "End". Moving a slider updates its field and
// releasing it applies the page; choosing a transition applies at once; a locked state's
// vertical controls are disabled and follow the horizontal value; typing enables Apply.
class CPropertiesScalePage : public CPropertiesPage {
public:
    CPropertiesScalePage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;
    const editing::CScalePage& Values() const { return m_values; }

protected:
    void Apply() override;

private:
    using EState = editing::CScalePage::EState;

    struct CStateControls {
        QSlider* horizontalSlider;
        QLineEdit* horizontal;
        QSlider* verticalSlider;
        QLineEdit* vertical;
        QCheckBox* lock;
    };

    CStateControls MakeState(const QString& prefix);
    void Connect(EState state);
    void SliderMoved(QSlider* slider);
    // Shows a state's values, leaving the field being typed into as it is.
    void ShowState(EState state, const QLineEdit* typing = nullptr);
    void ShowValues();
    void Enable();

    editing::CScalePage m_values;
    QComboBox* m_transition;
    CStateControls m_states[2];
};

}  // namespace kino::app
