#pragma once

#include <cstdint>
#include <string>

#include <QObject>
#include <QWidget>

#include "app/userprompts.h"
#include "editing/soundcontrols.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace kino::engine {
class CAudioLibrary;
}  // namespace kino::engine

namespace kino::widgets {
class CImageButton;
}  // namespace kino::widgets

namespace kino::app {

// The sound controls both audio pages share: the read-only "File:" field ("SoundFile"),
// the position and length read-outs ("SoundPosition", "SoundLength"), the position
// slider ("SoundSlider"), "&Play" ("Play"), "&Stop" ("Stop"), "&Record" ("Record"),
// "&Browse" ("Browse") and the blinking "Recording" indicator ("Recording"). The rules
// are editing::CSoundControls; the device comes from MakeAudioDevice(), and failures are
// told through the prompts. A 250 ms timer reads the sound out while it plays or records.
class CSoundControlsWidget : public QWidget {
    Q_OBJECT

public:
    CSoundControlsWidget(IUserPrompts& prompts, QWidget* parent = nullptr);

    // A sound of the library becomes the page's (see CSoundControls::Load).
    void Load(const engine::CAudioLibrary& library, int32_t id, const std::string& exportName,
              const std::string& shownName);
    void Clear();
    // "&Stop" as the page's Apply needs it: true when a recording was saved.
    bool Stop();
    // What the timer does every 250 ms.
    void Tick();

    const editing::CSoundControls& Controls() const { return m_controls; }
    // The sound's length as digits for the scene duration ("" without a sound).
    std::string LengthText() { return m_controls.LengthText(); }

signals:
    // A sound was chosen or a recording saved: the page has something to apply.
    void SoundChanged();
    // A recording started: the page's Apply waits for its end.
    void RecordingStarted();
    // The buttons may have changed.
    void StateChanged();

private:
    void Browse();
    void Record();
    void Play();
    // Buttons, field, indicator and timer after an action.
    void Show();

    IUserPrompts& m_prompts;
    editing::CSoundControls m_controls;
    QLineEdit* m_file;
    QLabel* m_position;
    QLabel* m_length;
    QSlider* m_slider;
    QPushButton* m_play;
    QPushButton* m_stop;
    QPushButton* m_record;
    QPushButton* m_browse;
    widgets::CImageButton* m_indicator;
    QTimer* m_timer;
};

}  // namespace kino::app
