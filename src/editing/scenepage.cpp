/*
 * Holds the scene page's label and duration texts and turns the duration text into seconds. Load
 * shows the duration with two decimals and disables Apply, and each edit enables it. Apply and
 * CollectDuration both parse through ParseDuration. ParseDuration fills in a refusal message
 * instead of a value when the text is not a finite number or lies outside 0.2 to 500.
 */
#include "editing/scenepage.h"

#include <array>
#include <charconv>
#include <cmath>

#include "model/vfbframe.h"

namespace kino::editing {

namespace {

// Only spaces and tabs are trimmed: "  2.5 " gives "2.5", and blank text becomes empty.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Fixed2(double value) {
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    // A failed conversion yields an empty string.
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

}  // namespace

std::optional<double> CScenePage::ParseDuration(const std::string& text, std::optional<CUserMessage>* refusal) {
    std::string number = Trimmed(text);
    // A leading plus sign is a number too, which from_chars does not read.
    if (!number.empty() && number.front() == '+') number.erase(0, 1);
    double value = 0.0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // The whole trimmed text must be read. "2.5s" stops before the s and is refused as not a
    // number, and infinities and NaN are refused too.
    if (number.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) {
        if (refusal != nullptr) *refusal = CUserMessage{kProgramCaption, kNotANumberMessage};
        return std::nullopt;
    }
    // The bounds are inclusive: 0.2 and 500 pass, while 0.19 gets the range message.
    if (value < kMinDuration || value > kMaxDuration) {
        if (refusal != nullptr) *refusal = CUserMessage{kProgramCaption, kRangeMessage};
        return std::nullopt;
    }
    return value;
}

std::string CScenePage::FormatDuration(double duration) { return Fixed2(duration); }

void CScenePage::Load(const model::CVFBFrame& scene) {
    m_label = scene.m_label;
    m_duration = FormatDuration(scene.m_duration);
    m_applyEnabled = false;
}

void CScenePage::EditLabel(std::string text) {
    m_label = std::move(text);
    m_applyEnabled = true;
}

void CScenePage::EditDuration(std::string text) {
    m_duration = std::move(text);
    m_applyEnabled = true;
}

CScenePage::CCollected CScenePage::Apply() {
    CCollected collected = CollectDuration();
    // A refused duration returns before Apply is disabled, so the page stays as typed.
    if (!collected.values) return collected;
    collected.values->label = m_label;
    m_applyEnabled = false;
    return collected;
}

CScenePage::CCollected CScenePage::CollectDuration() const {
    CCollected collected;
    if (const std::optional<double> duration = ParseDuration(m_duration, &collected.refusal))
        collected.values = CValues{m_label, *duration};
    return collected;
}

CUserMessage CScenePage::SetAllDurationsQuestion(double duration) {
    return {kProgramCaption, "Do you want to set all scene durations to " + Fixed2(duration) + "?"};
}

}  // namespace kino::editing
