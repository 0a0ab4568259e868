/*
 * Moves the rotation page's text fields to and from an object's skew angles. Load fills the
 * fields, Validate checks that every field parses, and Store writes the four skew fields back. The
 * angle setters and ChooseRotate copy text between the angle fields and the skew fields, because
 * only the skew fields ever reach the object.
 */
#include "editing/rotationpage.h"

#include "editing/pagefield.h"
#include "editing/transitionlist.h"

namespace kino::editing {

namespace {

std::string WholeDegrees(float angle) { return pagefield::WholeText(pagefield::CutToWhole(angle)); }

// Text that does not parse keeps the object's current value, so Store writes no invented number;
// Validate refuses such text before that.
float Angle(const std::string& text, float unchanged) {
    const std::optional<int32_t> value = pagefield::ParseWhole(text);
    return value ? static_cast<float>(*value) : unchanged;
}

}  // namespace

std::vector<std::string> CRotationPage::Transitions() { return TransitionEntries(ETransitionSpelling::kScale); }

void CRotationPage::Load(const model::CVFBObject& object) {
    // Any stored mode other than kSkew is read as rotate mode.
    mode = object.m_skewSorR == kSkew ? kSkew : kRotate;
    transition = TransitionEntryIndex(object.m_skewTransition);
    horzB = WholeDegrees(object.m_skewHorzB);
    vertB = WholeDegrees(object.m_skewVertB);
    horzE = WholeDegrees(object.m_skewHorzE);
    vertE = WholeDegrees(object.m_skewVertE);
    // In rotate mode the angle fields keep the decimals, while the skew fields hold the
    // whole-degree cut of the same horizontal values.
    if (mode == kRotate) {
        angleB = pagefield::DecimalText(object.m_skewHorzB);
        angleE = pagefield::DecimalText(object.m_skewHorzE);
    }
}

// The first field that fails decides the message, and the angle fields are checked before the skew
// fields.
std::optional<CUserMessage> CRotationPage::Validate() const {
    // A decimal typed into an angle field lands in the whole-degree skew fields too,
    // which refuse it.
    for (const std::string* field : {&angleB, &angleE})
        if (!pagefield::ParseDecimal(*field)) return pagefield::Refusal(pagefield::kDecimalMessage);
    for (const std::string* field : {&horzB, &vertB, &horzE, &vertE})
        if (!pagefield::ParseWhole(*field)) return pagefield::Refusal(pagefield::kWholeNumberMessage);
    return std::nullopt;
}

void CRotationPage::Store(model::CVFBObject& object) const {
    object.m_skewSorR = mode;
    object.m_skewTransition = transition;
    // The angle fields are never stored, which is why SetStartAngle and SetEndAngle copy their
    // text into the skew fields.
    object.m_skewHorzB = Angle(horzB, object.m_skewHorzB);
    object.m_skewVertB = Angle(vertB, object.m_skewVertB);
    object.m_skewHorzE = Angle(horzE, object.m_skewHorzE);
    object.m_skewVertE = Angle(vertE, object.m_skewVertE);
}

void CRotationPage::SetStartAngle(const std::string& text) {
    angleB = text;
    horzB = text;
    vertB = text;
}

void CRotationPage::SetEndAngle(const std::string& text) {
    angleE = text;
    horzE = text;
    vertE = text;
}

void CRotationPage::ChooseRotate() {
    mode = kRotate;
    // Both vertical fields take the horizontal text, so the two skew axes of each state match as
    // rotate mode needs.
    angleB = horzB;
    vertB = horzB;
    angleE = horzE;
    vertE = horzE;
}

}  // namespace kino::editing
