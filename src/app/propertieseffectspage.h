#pragma once

#include <array>

#include "app/propertiespage.h"
#include "editing/effectspage.h"

class QCheckBox;

namespace kino::app {

// The "Special Effects" page: the check boxes "DropShadow" ("Drop Shadow"), "Trail",
// "Pulse", "StarBurst" ("Star Burst") and "Blur", each applying the page when clicked.
class CPropertiesEffectsPage : public CPropertiesPage {
public:
    CPropertiesEffectsPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;
    const editing::CEffectsPage& Values() const { return m_values; }

protected:
    void Apply() override;

private:
    // The page's switches in the order of the boxes.
    std::array<bool*, 5> Switches();
    void ShowValues();

    editing::CEffectsPage m_values;
    std::array<QCheckBox*, 5> m_boxes{};
};

}  // namespace kino::app
