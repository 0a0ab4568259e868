#pragma once

#include "app/propertiespage.h"
#include "editing/positionpage.h"

class QComboBox;
class QLineEdit;

namespace kino::app {

// The "Position" page: where the object starts and ends. Controls, by object name:
// "PositionTransition" ("Transition Style:"); in "Starting Position" the anchor lists
// "StartHorizontal" and "StartVertical" with the pixel fields "StartX" and "StartY"; in
// "Ending Position" "EndHorizontal", "EndVertical", "EndX" and "EndY". Choosing in any
// list applies the page at once; typing a pixel field only enables Apply.
class CPropertiesPositionPage : public CPropertiesPage {
public:
    CPropertiesPositionPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;
    const editing::CPositionPage& Values() const { return m_values; }

protected:
    void Apply() override;

private:
    void ShowValues();
    void Enable();

    editing::CPositionPage m_values;
    QComboBox* m_transition;
    QComboBox* m_horzB;
    QComboBox* m_vertB;
    QComboBox* m_horzE;
    QComboBox* m_vertE;
    QLineEdit* m_xB;
    QLineEdit* m_yB;
    QLineEdit* m_xE;
    QLineEdit* m_yE;
};

}  // namespace kino::app
