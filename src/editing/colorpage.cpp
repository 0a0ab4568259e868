/*
 * Moves the Color page's values between an object and the page, and keeps each state's colour
 * factor in step with its picked colour and saturation. Load reads the two transitions, the
 * opacities and the factor arrays, then derives each saturation from the red multiplier.
 * MoveSaturation and PickColor rewrite the multipliers and add terms through ComputeFactor and
 * ComputeAdds. Validate checks both opacity texts, and Store writes everything back, keeping the
 * object's old opacity where a text is not usable.
 */
#include "editing/colorpage.h"

#include <algorithm>

#include "editing/pagefield.h"
#include "editing/transitionlist.h"

namespace kino::editing {

namespace {

constexpr int32_t kMinPercent = 0;
constexpr int32_t kMaxPercent = 100;

// Gives a value only for a whole number from 0 to 100; a text such as "150" or "abc" gives
// nullopt.
std::optional<int32_t> Opacity(const std::string& text) {
    const std::optional<int32_t> value = pagefield::ParseWhole(text);
    if (!value || *value < kMinPercent || *value > kMaxPercent) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string> CColorPage::Transitions() { return TransitionEntries(ETransitionSpelling::kColor); }

void CColorPage::Load(const model::CVFBObject& object) {
    alphaTransition = TransitionEntryIndex(object.m_alphaTransition);
    colorTransition = TransitionEntryIndex(object.m_colorTransition);
    states[kStart].opacity = pagefield::WholeText(object.m_alphaB);
    states[kEnd].opacity = pagefield::WholeText(object.m_alphaE);
    states[kStart].picked = object.m_colorPickB;
    states[kEnd].picked = object.m_colorPickE;
    states[kStart].multipliers = object.m_colorMulB;
    states[kEnd].multipliers = object.m_colorMulE;
    states[kStart].adds = object.m_colorAddB;
    states[kEnd].adds = object.m_colorAddE;
    // Saturation is 100 minus the red multiplier, with the multiplier first kept to −100..100 and
    // the result to 0..100: a multiplier of 25 gives 75, one of −40 gives 140 cut to 100, and one
    // of 100 gives 0.
    for (CState& state : states)
        state.saturation = std::clamp(kMaxPercent - std::clamp(state.multipliers[0], -kMaxPercent, kMaxPercent),
                                      kMinPercent, kMaxPercent);
}

std::optional<CUserMessage> CColorPage::Validate() const {
    for (const CState& state : states) {
        // The first refused state decides the message, and a text that is not a whole number gets
        // the whole-number message before any range is checked.
        if (!pagefield::ParseWhole(state.opacity)) return pagefield::Refusal(pagefield::kWholeNumberMessage);
        if (!Opacity(state.opacity)) return pagefield::Refusal(pagefield::RangeMessage(kMinPercent, kMaxPercent));
    }
    return std::nullopt;
}

void CColorPage::Store(model::CVFBObject& object) const {
    object.m_alphaTransition = alphaTransition;
    object.m_colorTransition = colorTransition;
    // Where the opacity text is not a whole number from 0 to 100, the object keeps the value it
    // had.
    object.m_alphaB = Opacity(states[kStart].opacity).value_or(object.m_alphaB);
    object.m_alphaE = Opacity(states[kEnd].opacity).value_or(object.m_alphaE);
    object.m_colorPickB = states[kStart].picked;
    object.m_colorPickE = states[kEnd].picked;
    object.m_colorMulB = states[kStart].multipliers;
    object.m_colorMulE = states[kEnd].multipliers;
    object.m_colorAddB = states[kStart].adds;
    object.m_colorAddE = states[kEnd].adds;
}

void CColorPage::MoveSaturation(EState state, int32_t saturation) {
    states[state].saturation = std::clamp(saturation, kMinPercent, kMaxPercent);
    ComputeFactor(state);
}

void CColorPage::PickColor(EState state, uint32_t colour) {
    CState& s = states[state];
    // Only the low 24 bits, laid out as 0x00BBGGRR, are kept.
    s.picked = colour & 0x00FFFFFFu;
    // An untouched factor would show nothing of the colour: start it at 75 percent.
    if (s.multipliers == std::array<int32_t, 3>{100, 100, 100}) {
        s.multipliers.fill(kPickedMultiplier);
        s.saturation = kMaxPercent - kPickedMultiplier;
    }
    ComputeAdds(state);
}

int32_t CColorPage::OpacitySlider(const std::string& text) {
    // A text that is not a whole number puts the slider at 0; other values are brought into
    // 0..100.
    return std::clamp(pagefield::ParseWhole(text).value_or(0), kMinPercent, kMaxPercent);
}

void CColorPage::ComputeFactor(EState state) {
    CState& s = states[state];
    // All three multipliers get the same value, so a saturation of 30 gives 70, 70, 70; the add
    // terms must follow, since they depend on the same saturation.
    s.multipliers.fill(kMaxPercent - s.saturation);
    ComputeAdds(state);
}

void CColorPage::ComputeAdds(EState state) {
    CState& s = states[state];
    const double share = static_cast<double>(s.saturation) / 100.0;
    for (size_t channel = 0; channel < 3; ++channel)
        s.adds[channel] = pagefield::CutToWhole(share * static_cast<double>((s.picked >> (8 * channel)) & 0xFFu));
}

}  // namespace kino::editing
