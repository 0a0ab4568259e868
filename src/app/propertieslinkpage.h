#pragma once

#include "app/propertiespage.h"
#include "editing/linkpage.h"

class QComboBox;
class QLineEdit;

namespace kino::app {

// The "Links" page: "Type:" ("LinkType": None, URL, Scene), "Link:" as the address field
// "LinkUrl" or the scene list "LinkScene" (one label per scene), and the editable
// "Target:" list "LinkTarget". Changing the type applies the page at once and leaves
// Apply enabled; the other controls enable Apply. Applying leaves the object's quick
// effect as it is.
class CPropertiesLinkPage : public CPropertiesPage {
public:
    CPropertiesLinkPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;
    const editing::CLinkPage& Values() const { return m_values; }

protected:
    void Apply() override;

private:
    void ShowValues();
    void Enable();

    editing::CLinkPage m_values;
    QComboBox* m_type;
    QLineEdit* m_url;
    QComboBox* m_scene;
    QComboBox* m_target;
};

}  // namespace kino::app
