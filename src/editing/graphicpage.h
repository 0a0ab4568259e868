#pragma once

#include <optional>
#include <string>

#include "editing/objectpage.h"

namespace kino::editing {

// The values of the Graphic page: an imported graphic's page holds only the quick effect
// the graphic follows. Applying it stores that name, without marking the graphic
// Customized.
class CGraphicPage : public CObjectPage {
public:
    std::string quickEffectName;

    std::string StepName() const override { return "Apply Graphic"; }
    void Load(const model::CVFBObject& object) override { quickEffectName = object.m_quickEffectName; }
    // Nothing on the page can be refused.
    std::optional<CUserMessage> Validate() const override { return std::nullopt; }
    void Store(model::CVFBObject& object) const override { object.m_quickEffectName = quickEffectName; }
    bool SelectsCustomized() const override { return false; }
};

}  // namespace kino::editing
