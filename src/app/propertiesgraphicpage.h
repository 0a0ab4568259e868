#pragma once

#include "app/propertiespage.h"
#include "editing/graphicpage.h"

namespace kino::app {

class CQuickEffectControls;

// The "Graphic" page of imported graphics: only the quick-effect controls. Applying
// stores the quick effect the graphic follows.
class CPropertiesGraphicPage : public CPropertiesPage {
public:
    CPropertiesGraphicPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;

    CQuickEffectControls* QuickEffects() const { return m_quickEffects; }

protected:
    void Apply() override;

private:
    editing::CGraphicPage m_values;
    CQuickEffectControls* m_quickEffects;
};

}  // namespace kino::app
