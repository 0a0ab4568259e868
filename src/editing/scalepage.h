#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editing/objectpage.h"

namespace kino::editing {

// The Scale page: horizontal and vertical percent of the start and end states, each
// state with a proportion lock. A locked state's vertical value follows its horizontal
// one through the ratio vertical / horizontal taken when the lock last changed, the
// page was loaded or the unlocked horizontal slider last moved.
class CScalePage : public CObjectPage {
public:
    enum EState { kStart = 0, kEnd = 1 };
    static constexpr int32_t kSliderMin = -500;  // negative values mirror the object
    static constexpr int32_t kSliderMax = 500;

    struct CState {
        std::string horizontal = "100";
        std::string vertical = "100";
        bool locked = true;
        double ratio = 1.0;
    };

    static std::vector<std::string> Transitions();

    std::string StepName() const override { return "Apply Scale"; }
    // Percent := factor × 100 cut toward zero; the ratios are taken afresh.
    void Load(const model::CVFBObject& object) override;
    std::optional<CUserMessage> Validate() const override;
    // Factor := percent × 0.01 in single precision.
    void Store(model::CVFBObject& object) const override;

    // The horizontal edit's text changed.
    void SetHorizontalText(EState state, const std::string& text);
    // A horizontal slider moved: its edit shows the position.
    void MoveHorizontalSlider(EState state, int32_t position);
    // A vertical slider of an unlocked state moved.
    void MoveVerticalSlider(EState state, int32_t position);
    void SetLocked(EState state, bool locked);

    // Where a slider stands for its edit's text.
    static int32_t SliderPosition(const std::string& text);

    // Enabling.
    bool EndEnabled() const { return transition != model::kTransitionNone; }
    bool VerticalEnabled(EState state) const {
        return !states[state].locked && (state == kStart || EndEnabled());
    }

    uint16_t transition = model::kTransitionNone;
    CState states[2];

private:
    void TakeRatio(EState state);
    void FollowHorizontal(EState state);
};

}  // namespace kino::editing
