#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editing/objectpage.h"

namespace kino::editing {

// The Rotation page: two skew angles per state, or in rotate mode one angle per state
// that the page copies into both skew fields. The skew fields take whole degrees, the
// angle fields decimals; what is stored are the four skew fields.
class CRotationPage : public CObjectPage {
public:
    static constexpr uint16_t kSkew = 0;
    static constexpr uint16_t kRotate = 1;

    static std::vector<std::string> Transitions();

    std::string StepName() const override { return "Apply Rotation"; }
    // The skew fields show the angles cut to whole degrees; in rotate mode the angle
    // fields show the horizontal angles unchanged.
    void Load(const model::CVFBObject& object) override;
    std::optional<CUserMessage> Validate() const override;
    void Store(model::CVFBObject& object) const override;

    // Typing in an angle field copies the text into both skew fields of its state.
    void SetStartAngle(const std::string& text);
    void SetEndAngle(const std::string& text);
    // Choosing "Rotate" takes each state's angle from its horizontal skew field and
    // makes the vertical one match; the page is then applied.
    void ChooseRotate();
    void ChooseSkew() { mode = kSkew; }

    // Enabling.
    bool EndEnabled() const { return transition != model::kTransitionNone; }
    bool StartAngleEnabled() const { return mode == kRotate; }
    bool EndAngleEnabled() const { return mode == kRotate && EndEnabled(); }
    bool StartSkewEnabled() const { return mode == kSkew; }
    bool EndSkewEnabled() const { return mode == kSkew && EndEnabled(); }

    uint16_t mode = kRotate;
    uint16_t transition = model::kTransitionNone;
    std::string horzB = "0";
    std::string vertB = "0";
    std::string horzE = "0";
    std::string vertE = "0";
    std::string angleB = "0";
    std::string angleE = "0";
};

}  // namespace kino::editing
