#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editing/objectpage.h"

namespace kino::editing {

// The Color page: opacity percent of both states, and each state's colour factor, made
// from a picked colour and a saturation percent s: every multiplier 100 − s, the add
// terms the colour's channels × s / 100 cut to whole numbers.
class CColorPage : public CObjectPage {
public:
    enum EState { kStart = 0, kEnd = 1 };
    static constexpr int32_t kPickedMultiplier = 25;  // a first picked colour shows strongly

    struct CState {
        std::string opacity = "100";
        uint32_t picked = 0;  // 0x00BBGGRR
        int32_t saturation = 0;
        std::array<int32_t, 3> multipliers{100, 100, 100};
        std::array<int32_t, 3> adds{};
    };

    static std::vector<std::string> Transitions();

    std::string StepName() const override { return "Apply Color"; }
    // The saturation sliders show 100 − the red multiplier.
    void Load(const model::CVFBObject& object) override;
    // Opacities are whole numbers from 0 to 100.
    std::optional<CUserMessage> Validate() const override;
    void Store(model::CVFBObject& object) const override;

    void MoveSaturation(EState state, int32_t saturation);
    // A colour chosen in the colour dialog; the page is then applied.
    void PickColor(EState state, uint32_t colour);
    // Where an opacity slider stands for its edit's text.
    static int32_t OpacitySlider(const std::string& text);

    // Enabling.
    bool EndOpacityEnabled() const { return alphaTransition != model::kTransitionNone; }
    bool EndColorEnabled() const { return colorTransition != model::kTransitionNone; }

    uint16_t alphaTransition = model::kTransitionNone;
    uint16_t colorTransition = model::kTransitionNone;
    CState states[2];

private:
    void ComputeFactor(EState state);
    void ComputeAdds(EState state);
};

}  // namespace kino::editing
