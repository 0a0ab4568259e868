/*
 * Moves the Position page's values between a project object and the page. Load fills the anchor
 * choices and the four pixel texts. Validate refuses the apply when any pixel field is not a
 * 32-bit whole number. Store writes every value back, and a field that still fails to parse keeps
 * the object's own number.
 */
#include "editing/positionpage.h"

#include "editing/pagefield.h"
#include "editing/transitionlist.h"

namespace kino::editing {

namespace {

// An anchor outside the list shows as no entry chosen in the window; the page keeps
// only the list's codes.
int32_t AnchorEntry(int32_t anchor) { return anchor >= 0 && anchor <= CPositionPage::kDefined ? anchor : 1; }

}  // namespace

std::vector<std::string> CPositionPage::Transitions() { return TransitionEntries(ETransitionSpelling::kPosition); }
std::vector<std::string> CPositionPage::HorizontalAnchors() { return {"Left", "Center", "Right", "Defined"}; }
std::vector<std::string> CPositionPage::VerticalAnchors() { return {"Top", "Middle", "Bottom", "Defined"}; }

void CPositionPage::Load(const model::CVFBObject& object) {
    transition = TransitionEntryIndex(object.m_posTransition);
    horzB = AnchorEntry(object.m_posHorzB);
    vertB = AnchorEntry(object.m_posVertB);
    horzE = AnchorEntry(object.m_posHorzE);
    vertE = AnchorEntry(object.m_posVertE);
    xB = pagefield::WholeText(object.m_posXB);
    yB = pagefield::WholeText(object.m_posYB);
    xE = pagefield::WholeText(object.m_posXE);
    yE = pagefield::WholeText(object.m_posYE);
}

std::optional<CUserMessage> CPositionPage::Validate() const {
    // All four fields are checked whether enabled or not, so a disabled field with bad text still
    // stops the apply. The first bad field ends the check.
    for (const std::string* field : {&xB, &yB, &xE, &yE})
        if (!pagefield::ParseWhole(*field)) return pagefield::Refusal(pagefield::kWholeNumberMessage);
    return std::nullopt;
}

void CPositionPage::Store(model::CVFBObject& object) const {
    object.m_posTransition = transition;
    object.m_posHorzB = horzB;
    object.m_posVertB = vertB;
    object.m_posHorzE = horzE;
    object.m_posVertE = vertE;
    // value_or keeps the object's current number when the text does not parse.
    object.m_posXB = pagefield::ParseWhole(xB).value_or(object.m_posXB);
    object.m_posYB = pagefield::ParseWhole(yB).value_or(object.m_posYB);
    object.m_posXE = pagefield::ParseWhole(xE).value_or(object.m_posXE);
    object.m_posYE = pagefield::ParseWhole(yE).value_or(object.m_posYE);
}

}  // namespace kino::editing
