#pragma once

#include "app/propertiespage.h"
#include "editing/rotationpage.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kino::app {

// The "Rotation" page: the radio buttons "Skew" ("SkewMode") and "Rotate"
// ("RotateMode"), "RotationTransition" ("Transition Style:"); in "Starting Angle" the
// angle field "StartAngle" ("Angle:") and the skew fields "StartSkewHorizontal" and
// "StartSkewVertical"; in "Ending Angle" the same with "End". In rotate mode an angle
// typed is copied into both skew fields of its state. Choosing a mode or a transition
// applies the page at once; typing enables Apply.
class CPropertiesRotationPage : public CPropertiesPage {
public:
    CPropertiesRotationPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;
    const editing::CRotationPage& Values() const { return m_values; }

protected:
    void Apply() override;

private:
    // Shows the values, leaving the field being typed into as it is.
    void ShowFields(const QLineEdit* typing = nullptr);
    void ShowValues();
    void Enable();

    editing::CRotationPage m_values;
    QRadioButton* m_skew;
    QRadioButton* m_rotate;
    QComboBox* m_transition;
    QLineEdit* m_angleB;
    QLineEdit* m_horzB;
    QLineEdit* m_vertB;
    QLineEdit* m_angleE;
    QLineEdit* m_horzE;
    QLineEdit* m_vertE;
};

}  // namespace kino::app
