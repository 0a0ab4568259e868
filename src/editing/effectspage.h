#pragma once

#include <string>
#include <vector>

#include "editing/objectpage.h"

namespace kino::editing {

// The Special Effects page: five switches, each applying the page when clicked.
class CEffectsPage : public CObjectPage {
public:
    // The check boxes' texts in the page's order.
    static std::vector<std::string> Captions();  // "Drop Shadow", "Trail", "Pulse", "Star Burst", "Blur"

    std::string StepName() const override { return "Apply Special Effects"; }
    // Any non-zero switch in the object shows ticked.
    void Load(const model::CVFBObject& object) override;
    std::optional<CUserMessage> Validate() const override { return std::nullopt; }
    void Store(model::CVFBObject& object) const override;

    bool dropShadow = false;
    bool trail = false;
    bool pulse = false;
    bool starBurst = false;
    bool blur = false;
};

}  // namespace kino::editing
