#pragma once

#include "app/propertiespage.h"

class QPushButton;

namespace kino::app {

class CSoundControlsWidget;

// The "Audio" tab's page for the selected sound object: the sound controls (see
// CSoundControlsWidget), "Set Scene Duration to Audio Length" ("SetSceneDuration"),
// Help and Apply. Load exports the object's sound from the audio library as its name
// with ".mp3" into the page's working file. Browsing or saving a recording enables
// Apply, which stops the sound and asks the view to give the object the working file
// under the shown name; a page without a sound applies nothing.
class CPropertiesAudioPage : public CPropertiesPage {
public:
    CPropertiesAudioPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;
    CSoundControlsWidget* Sound() const { return m_sound; }

protected:
    void Apply() override;

private:
    void SetSceneDuration();

    CSoundControlsWidget* m_sound;
    QPushButton* m_setDuration;
};

}  // namespace kino::app
