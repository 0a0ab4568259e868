#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editing/soundworkfolder.h"
#include "recorder/core/audiodevice.h"
#include "recorder/core/waverecorder.h"

namespace kino::engine {
class CAudioLibrary;
}  // namespace kino::engine

namespace kino::editing {

// The sound controls of the two audio pages without their widgets: the page's working
// sound file and its name, a recorder on that file while the page plays or records, and
// what the buttons, read-outs, slider and "Recording" indicator show.
//
// States: idle (no sound), opened (a sound, neither playing nor recording), playing and
// recording. The page's 250 ms timer runs while TimerRunning() and calls Tick(). The
// working files are private: a chosen or loaded sound sits under its own name in the
// page's own folder, a recording in a new private ".wav" file; each is deleted when the
// page clears, loads another sound, records or goes.
class CSoundControls {
public:
    enum class State { Idle, Opened, Playing, Recording };

    // What can be pressed; Stop always can.
    struct CButtons {
        bool play = false;
        bool stop = true;
        bool record = true;
        bool browse = true;
        bool setDuration = false;  // "Set Scene Duration to Audio Length"
        friend bool operator==(const CButtons&, const CButtons&) = default;
    };

    // The timer's read-outs, "m:ss.mmm", and the position slider.
    struct CReadout {
        std::string position = "0:00.000";
        std::string length = "0:00.000";
        int sliderMin = 1;
        int sliderMax = 1;
        int tickInterval = 25;
        int sliderPos = 0;
        friend bool operator==(const CReadout&, const CReadout&) = default;
    };

    static constexpr int kTickMs = 250;

    using DeviceFactory = std::function<std::unique_ptr<recorder::IAudioDevice>()>;
    // Failures the user must see: the recorder's open and save messages, files that
    // cannot be copied or exported.
    using MessageSink = std::function<void(const std::string& text)>;

    // The device is made on first use.
    CSoundControls(DeviceFactory makeDevice, MessageSink showMessage);
    // Stops, lets the recorder go and deletes the working file.
    ~CSoundControls();
    CSoundControls(const CSoundControls&) = delete;
    CSoundControls& operator=(const CSoundControls&) = delete;

    // The working file the audio object page exports a sound to: the object's file name
    // with its extension, if any, replaced by ".mp3" ("Voice.wav" gives "Voice.mp3").
    static std::string Mp3Name(const std::string& fileName);

    // The sound id of library, exported as MP3 to exportName in the page's folder,
    // becomes the working file, opened and shown as shownName. False, leaving the page
    // without a sound, when the export failed (reported).
    bool Load(const engine::CAudioLibrary& library, int32_t id, const std::string& exportName,
              const std::string& shownName);
    // No sound: the recorder goes, the working file is deleted, the name emptied.
    void Clear();
    // "&Browse": the file at path is copied into the page's folder under its own name,
    // replacing the working file, opened and shown. False when it cannot be copied.
    bool Browse(const std::string& path);
    // "&Record": the working file is deleted and a new recording starts into a new one,
    // whose name is shown. False when it could not start (the recorder's open failure
    // is shown), leaving the page without a sound.
    bool Record();
    // "&Stop": stops playing or recording; a recording is saved into the working file.
    // The recorder is let go. True when a recording was saved.
    bool Stop();
    // "&Play": the working file from its start, reopened when needed.
    void Play();
    // The timer: reads the recorder's length (while recording, what has been recorded)
    // and position, blinks the indicator while recording, rewinds a sound played to its
    // end and then ends playing.
    CReadout Tick();
    // The sound's length in milliseconds as digits, for the scene duration; "" without
    // a sound or when it cannot be opened.
    std::string LengthText();

    State GetState() const;
    bool HasSound() const { return !m_name.empty(); }
    // The "File:" field.
    const std::string& Name() const { return m_name; }
    // The page's sound file, "" when there is none.
    const std::string& WorkingFile() const { return m_workingFile; }
    CButtons Buttons() const;
    bool IndicatorEnabled() const { return m_indicator; }
    bool TimerRunning() const { return m_playing || m_recording; }

private:
    // A recorder on the working file, made when there is none; false when it would not
    // open (reported) or there is no device.
    bool EnsureRecorder();
    void DropRecorder();
    void DeleteWorkingFile();
    void Show(const std::string& text) const;

    DeviceFactory m_makeDevice;
    MessageSink m_showMessage;
    CSoundWorkFolder m_folder;
    std::unique_ptr<recorder::IAudioDevice> m_device;
    // Declared after the device it drives, so it goes first.
    std::unique_ptr<recorder::CWaveRecorder> m_recorder;
    std::string m_workingFile;
    std::string m_name;
    bool m_playing = false;
    bool m_recording = false;
    bool m_indicator = false;
};

}  // namespace kino::editing
