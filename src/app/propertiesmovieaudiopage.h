#pragma once

#include "app/propertiespage.h"

class QCheckBox;
class QPushButton;

namespace kino::app {

class CSoundControlsWidget;

// The movie's "Background Audio" page: the sound controls (see CSoundControlsWidget),
// "Loop Background Audio" ("LoopBackgroundAudio") in the group "Options", "Clear"
// ("ClearAudio"), Help and Apply. Load exports the background sound under its own name
// into the page's working file. Browsing or recording enables Apply; ticking the loop
// box and "Clear" (which drops the sound) apply at once. Apply stops the sound, saving a
// recording, and asks the view to set the background sound from the working file, or
// to clear it when there is none.
class CPropertiesMovieAudioPage : public CPropertiesPage {
public:
    CPropertiesMovieAudioPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;
    CSoundControlsWidget* Sound() const { return m_sound; }

protected:
    void Apply() override;

private:
    CSoundControlsWidget* m_sound;
    QCheckBox* m_loop;
    QPushButton* m_clear;
};

}  // namespace kino::app
