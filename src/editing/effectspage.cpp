/*
 * Maps the object's five special-effect switches to the page's booleans and back, so a Load and
 * then a Store leaves each switch as 1 or 0.
 */
#include "editing/effectspage.h"

namespace kino::editing {

std::vector<std::string> CEffectsPage::Captions() { return {"Drop Shadow", "Trail", "Pulse", "Star Burst", "Blur"}; }

void CEffectsPage::Load(const model::CVFBObject& object) {
    dropShadow = object.m_sfxDropShadow != 0;
    trail = object.m_sfxTrail != 0;
    pulse = object.m_sfxPulse != 0;
    starBurst = object.m_sfxStarburst != 0;
    blur = object.m_sfxBlur != 0;
}

void CEffectsPage::Store(model::CVFBObject& object) const {
    // Each switch is written as exactly 1 or 0, so a stored 5 loads ticked and is saved back as 1.
    object.m_sfxDropShadow = dropShadow ? 1 : 0;
    object.m_sfxTrail = trail ? 1 : 0;
    object.m_sfxPulse = pulse ? 1 : 0;
    object.m_sfxStarburst = starBurst ? 1 : 0;
    object.m_sfxBlur = blur ? 1 : 0;
}

}  // namespace kino::editing
