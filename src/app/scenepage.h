#pragma once

#include <QWidget>

#include "app/userprompts.h"
#include "app/viewrequests.h"
#include "editing/scenepage.h"

class QLineEdit;
class QPushButton;

namespace kino::model {
class CVFBFrame;
}  // namespace kino::model

namespace kino::widgets {
class CImageButton;
class CNumericEdit;
}  // namespace kino::widgets

namespace kino::app {

// The "Scene" tab's page: the current scene's label ("SceneLabel") and duration
// ("SceneDuration", seconds with two decimals), "Set All Durations", and the Apply and
// Help image buttons. Typing enables Apply; Apply sends the fields to the view, which
// stores them as one step and loads the page again. A duration that is not a number from
// 0.2 to 500 is refused with a message.
class CScenePage : public QWidget {
public:
    CScenePage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    // The scene's values into the fields; Apply disabled.
    void Load(const model::CVFBFrame& scene);
    // The Apply button: collects the fields and sends them to the view.
    void Apply();
    // A duration text put into the field by the program (the audio page's length).
    void PutDuration(const QString& text);

    widgets::CImageButton* ApplyButton() const { return m_apply; }
    const editing::CScenePage& Values() const { return m_values; }

private:
    void SetAllDurations();
    void EnableApply();

    IViewRequests& m_requests;
    IUserPrompts& m_prompts;
    editing::CScenePage m_values;
    QLineEdit* m_label;
    widgets::CNumericEdit* m_duration;
    QLineEdit* m_durationText;
    QPushButton* m_setAll;
    widgets::CImageButton* m_apply;
    widgets::CImageButton* m_help;
};

}  // namespace kino::app
