/*
 * Converts an object's scale factors to whole-percent texts and back, and ties each locked state's
 * vertical percent to its horizontal one. Load cuts the factors to percents and takes fresh
 * ratios. Store turns the percents back into factors, keeping the old factor where the text does
 * not parse. Edits and slider moves go through TakeRatio, which records vertical / horizontal, and
 * FollowHorizontal, which applies that recorded ratio to a new horizontal value.
 */
#include "editing/scalepage.h"

#include <algorithm>

#include "editing/pagefield.h"
#include "editing/transitionlist.h"

namespace kino::editing {

namespace {

std::string PercentText(float factor) {
    // In double precision, so that a factor 0.29f (0.28999999…) shows as 28.
    return pagefield::WholeText(pagefield::CutToWhole(static_cast<double>(factor) * 100.0));
}

// For example, "150" gives 1.5f, and text that does not parse leaves unchanged as it is.
float Factor(const std::string& percent, float unchanged) {
    const std::optional<int32_t> value = pagefield::ParseWhole(percent);
    return value ? static_cast<float>(*value) * 0.01f : unchanged;
}

}  // namespace

std::vector<std::string> CScalePage::Transitions() { return TransitionEntries(ETransitionSpelling::kScale); }

void CScalePage::Load(const model::CVFBObject& object) {
    transition = TransitionEntryIndex(object.m_scaleTransition);
    states[kStart].horizontal = PercentText(object.m_scaleHorzB);
    states[kStart].vertical = PercentText(object.m_scaleVertB);
    states[kEnd].horizontal = PercentText(object.m_scaleHorzE);
    states[kEnd].vertical = PercentText(object.m_scaleVertE);
    // The ratios come from the loaded percents; for example, 200 across and 100 down gives 0.5.
    TakeRatio(kStart);
    TakeRatio(kEnd);
}

std::optional<CUserMessage> CScalePage::Validate() const {
    // Both states are checked, including the end state even when its fields are disabled.
    for (const CState& state : states)
        if (!pagefield::ParseWhole(state.horizontal) || !pagefield::ParseWhole(state.vertical))
            return pagefield::Refusal(pagefield::kWholeNumberMessage);
    return std::nullopt;
}

void CScalePage::Store(model::CVFBObject& object) const {
    object.m_scaleTransition = transition;
    object.m_scaleHorzB = Factor(states[kStart].horizontal, object.m_scaleHorzB);
    object.m_scaleVertB = Factor(states[kStart].vertical, object.m_scaleVertB);
    object.m_scaleHorzE = Factor(states[kEnd].horizontal, object.m_scaleHorzE);
    object.m_scaleVertE = Factor(states[kEnd].vertical, object.m_scaleVertE);
}

void CScalePage::SetHorizontalText(EState state, const std::string& text) {
    states[state].horizontal = text;
    // Typing does not take a new ratio, so the vertical value follows the ratio taken earlier.
    if (states[state].locked) FollowHorizontal(state);
}

void CScalePage::MoveHorizontalSlider(EState state, int32_t position) {
    // The position is clamped to the range -500 to 500 before it becomes text.
    states[state].horizontal = pagefield::WholeText(std::clamp(position, kSliderMin, kSliderMax));
    if (states[state].locked) {
        FollowHorizontal(state);
    } else {
        // When unlocked, the moved slider sets a new ratio against the unchanged vertical value,
        // ready for when the lock is turned on.
        TakeRatio(state);
    }
}

void CScalePage::MoveVerticalSlider(EState state, int32_t position) {
    if (states[state].locked) return;  // the locked vertical slider is disabled
    states[state].vertical = pagefield::WholeText(std::clamp(position, kSliderMin, kSliderMax));
}

void CScalePage::SetLocked(EState state, bool locked) {
    states[state].locked = locked;
    // The ratio is taken again on both locking and unlocking, from the fields as they stand.
    TakeRatio(state);
}

int32_t CScalePage::SliderPosition(const std::string& text) {
    // Unreadable text puts the slider at 0, and numbers beyond ±500 rest at the nearer end.
    return std::clamp(pagefield::ParseWhole(text).value_or(0), kSliderMin, kSliderMax);
}

void CScalePage::TakeRatio(EState state) {
    const std::optional<int32_t> horizontal = pagefield::ParseWhole(states[state].horizontal);
    const std::optional<int32_t> vertical = pagefield::ParseWhole(states[state].vertical);
    // A zero or unreadable width gives no ratio: the last one stays.
    if (!horizontal || !vertical || *horizontal == 0) return;
    // For example, horizontal 200 and vertical 50 give a ratio of 0.25.
    states[state].ratio = static_cast<double>(*vertical) / static_cast<double>(*horizontal);
}

void CScalePage::FollowHorizontal(EState state) {
    const std::optional<int32_t> horizontal = pagefield::ParseWhole(states[state].horizontal);
    if (!horizontal) return;  // the vertical value waits for a number
    // For example, ratio 0.25 and horizontal 130 give 32.5, which shows as 32 after the cut toward
    // zero.
    states[state].vertical =
        pagefield::WholeText(pagefield::CutToWhole(static_cast<double>(*horizontal) * states[state].ratio));
}

}  // namespace kino::editing
