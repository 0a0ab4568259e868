#pragma once

#include <optional>
#include <string>

#include "editing/usermessage.h"

namespace kino::model {
class CVFBFrame;
}  // namespace kino::model

namespace kino::editing {

// The values of the scene page: the current scene's label and its duration in seconds,
// as the two fields hold them (the duration as typed), and whether Apply is enabled.
// Typing enables Apply; applying collects the fields, and a duration that is not a
// number from 0.2 to 500.0 stops the apply with a message and leaves the page as it is.
// The page never writes the scene: the view applies what Collect gives (a label another
// scene has is refused there and the page then shows the scene's label again).
class CScenePage {
public:
    static constexpr double kMinDuration = 0.2;
    static constexpr double kMaxDuration = 500.0;
    static constexpr double kDurationStep = 0.01;
    static constexpr int kDurationDecimals = 2;
    static constexpr const char* kNotANumberMessage = "Please enter a number.";
    static constexpr const char* kRangeMessage = "Please enter a number between 0.2 and 500.";

    // What an apply sends to the view.
    struct CValues {
        std::string label;
        double duration = 0.0;
    };

    // The scene's label and duration, the duration with two decimals; Apply disabled.
    void Load(const model::CVFBFrame& scene);

    // Typing into either field enables Apply.
    void EditLabel(std::string text);
    void EditDuration(std::string text);
    // A duration text put in by the program (the audio page's length, "12.345"): kept as
    // it is, Apply not enabled by itself.
    void PutDuration(std::string text) { m_duration = std::move(text); }

    const std::string& Label() const { return m_label; }
    const std::string& DurationText() const { return m_duration; }
    bool ApplyEnabled() const { return m_applyEnabled; }

    // Apply: the fields' values, with Apply disabled; or the message of a refused
    // duration, changing nothing.
    struct CCollected {
        std::optional<CValues> values;
        std::optional<CUserMessage> refusal;
    };
    CCollected Apply();

    // "Set All Durations" collects the page without touching Apply: the values, or the
    // refusal of the duration field.
    CCollected CollectDuration() const;
    // "Do you want to set all scene durations to %.2f?"
    static CUserMessage SetAllDurationsQuestion(double duration);

    // The duration a field text holds, if it is a number within range.
    static std::optional<double> ParseDuration(const std::string& text, std::optional<CUserMessage>* refusal = nullptr);
    // How the field shows a duration: two decimals.
    static std::string FormatDuration(double duration);

private:
    std::string m_label;
    std::string m_duration = "5.00";
    bool m_applyEnabled = false;
};

}  // namespace kino::editing
