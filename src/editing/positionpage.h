#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editing/objectpage.h"

namespace kino::editing {

// The Position page: where the object starts and ends. The anchor lists and the
// transition apply at once when chosen; the pixel fields take whole numbers and are
// copied without conversion.
class CPositionPage : public CObjectPage {
public:
    static constexpr int32_t kDefined = 3;  // the anchor that uses the pixel field

    static std::vector<std::string> Transitions();
    static std::vector<std::string> HorizontalAnchors();  // "Left", "Center", "Right", "Defined"
    static std::vector<std::string> VerticalAnchors();    // "Top", "Middle", "Bottom", "Defined"

    std::string StepName() const override { return "Apply Position"; }
    void Load(const model::CVFBObject& object) override;
    std::optional<CUserMessage> Validate() const override;
    void Store(model::CVFBObject& object) const override;

    // Enabling.
    bool StartXEnabled() const { return horzB == kDefined; }
    bool StartYEnabled() const { return vertB == kDefined; }
    bool EndAnchorsEnabled() const { return transition != model::kTransitionNone; }
    bool EndXEnabled() const { return EndAnchorsEnabled() && horzE == kDefined; }
    bool EndYEnabled() const { return EndAnchorsEnabled() && vertE == kDefined; }

    uint16_t transition = model::kTransitionNone;
    int32_t horzB = 1;
    int32_t vertB = 1;
    int32_t horzE = 1;
    int32_t vertE = 1;
    std::string xB = "0";
    std::string yB = "0";
    std::string xE = "0";
    std::string yE = "0";
};

}  // namespace kino::editing
