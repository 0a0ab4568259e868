/*
 * Runs the audio page's sound controls: one working file, a recorder opened on it when first
 * needed, and the playing, recording and indicator flags that the buttons and timer read. Load,
 * Browse and Record each replace the working file and then try to open a recorder; Play opens one
 * again when needed. Stop ends what the recorder is doing, and Tick reads its length and position.
 * DropRecorder runs before the working file is deleted or replaced, and it resets every flag.
 */
#include "editing/soundcontrols.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/audiolibrary.h"
#include "model/filename.h"
#include "recorder/core/soundtime.h"
#include "recorder/core/workingsoundfile.h"

namespace kino::editing {

namespace {

// Slider values are ints; a sound's milliseconds / 10 fit unless the sound is absurd.
int SliderValue(int64_t value) {
    // Negative values become 0, and values above the int range stop at its maximum.
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

CSoundControls::CSoundControls(DeviceFactory makeDevice, MessageSink showMessage)
    : m_makeDevice(std::move(makeDevice)), m_showMessage(std::move(showMessage)) {}

CSoundControls::~CSoundControls() {
    // The recorder goes first, before its file is removed.
    DropRecorder();
    DeleteWorkingFile();
}

std::string CSoundControls::Mp3Name(const std::string& fileName) {
    const size_t slash = fileName.find_last_of("/\\");
    const size_t dot = fileName.rfind('.');
    // A dot counts only after the last separator: "dir.v/Voice" gives "dir.v/Voice.mp3", and
    // "Voice.wav" gives "Voice.mp3".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? fileName.substr(0, dot) : fileName) + ".mp3";
}

void CSoundControls::Show(const std::string& text) const {
    if (m_showMessage) m_showMessage(text);
}

bool CSoundControls::EnsureRecorder() {
    if (m_recorder) return true;
    // Without a working file there is nothing to open, and no message is shown.
    if (m_workingFile.empty()) return false;
    // The device is made once by the factory and kept for later recorders.
    if (!m_device && m_makeDevice) m_device = m_makeDevice();
    if (!m_device) {
        Show("There is no sound device.");
        return false;
    }
    m_recorder = std::make_unique<recorder::CWaveRecorder>(*m_device, m_workingFile, m_showMessage);
    if (m_recorder->IsOpened()) return true;
    // A recorder that fails to open is discarded; it was handed the message sink to report why.
    m_recorder.reset();
    return false;
}

void CSoundControls::DropRecorder() {
    // The recorder stops and closes the device as it goes.
    m_recorder.reset();
    m_playing = false;
    m_recording = false;
    m_indicator = false;
}

void CSoundControls::DeleteWorkingFile() {
    // The path is forgotten whatever the removal's result, so a second call does nothing.
    if (!m_workingFile.empty()) std::remove(m_workingFile.c_str());
    m_workingFile.clear();
}

bool CSoundControls::Load(const engine::CAudioLibrary& library, int32_t id, const std::string& exportName,
                          const std::string& shownName) {
    // The previous sound is cleared before the export, so a failure leaves the page without a
    // sound.
    Clear();
    const std::optional<std::string> path = m_folder.PathFor(exportName);
    bool reported = false;
    // Any message from the export marks the failure as reported, so the general message below
    // appears only when the library said nothing.
    const auto report = [&](const std::string& text) {
        reported = true;
        Show(text);
    };
    // Only an export result of exactly 1 counts as success; on any other result a file at the path
    // is removed.
    if (!path || library.ExportAudio(id, *path, report) != 1) {
        if (path) std::remove(path->c_str());
        if (!reported) Show("The sound " + shownName + " could not be exported.");
        return false;
    }
    m_workingFile = *path;
    m_name = shownName;
    EnsureRecorder();
    return true;
}

void CSoundControls::Clear() {
    DropRecorder();
    DeleteWorkingFile();
    m_name.clear();
}

bool CSoundControls::Browse(const std::string& path) {
    const std::optional<std::string> target = m_folder.PathFor(path);
    if (!target) {
        Show("The sound file " + path + " cannot be used.");
        return false;
    }
    // The device lets go of the working file before it is replaced.
    DropRecorder();
    std::error_code failure;
    // When the chosen file already is the target in the folder, the copy is skipped; a failed
    // equivalence check counts as different, so the file is copied.
    if (!std::filesystem::equivalent(path, *target, failure)) {
        failure.clear();
        std::filesystem::copy_file(path, *target, std::filesystem::copy_options::overwrite_existing, failure);
        if (failure) {
            Show("The sound file " + path + " could not be copied: " + failure.message());
            return false;
        }
    }
    // An old working file under another name is deleted; one at the same path was just
    // overwritten.
    if (m_workingFile != *target) DeleteWorkingFile();
    m_workingFile = *target;
    m_name = model::FileNamePart(path);
    // A file that does not open is still the page's sound; the recorder said why.
    EnsureRecorder();
    return true;
}

bool CSoundControls::Record() {
    // Calling Record while already recording reports success and changes nothing.
    if (m_recording) return true;
    Clear();
    const std::optional<std::string> file = recorder::CreateWorkingWaveFile();
    if (!file) {
        Show("A working sound file cannot be made in " + recorder::TemporaryFolder() + ".");
        return false;
    }
    m_workingFile = *file;
    m_name = model::FileNamePart(*file);
    // If the recorder cannot open or start, the new file is cleared away again.
    if (!EnsureRecorder() || !m_recorder->Record()) {
        Clear();
        return false;
    }
    m_recording = true;
    return true;
}

bool CSoundControls::Stop() {
    bool saved = false;
    if (m_recorder) {
        m_recorder->Stop();
        // Only a recording is saved, so stopping playback returns false.
        if (m_recording) saved = m_recorder->Save();
    }
    DropRecorder();
    return saved;
}

void CSoundControls::Play() {
    // There is no playback while recording or without a sound.
    if (m_recording || !HasSound()) return;
    if (!EnsureRecorder()) return;
    m_indicator = true;
    m_playing = true;
    m_recorder->Play();
}

CSoundControls::CReadout CSoundControls::Tick() {
    CReadout readout;
    if (!m_recorder) return readout;
    const int64_t length = m_recorder->Length();
    const int64_t position = m_recorder->Position();
    readout.length = recorder::SoundTimeText(length);
    readout.position = recorder::SoundTimeText(position);
    // The position in milliseconds divided by 10 gives hundredths: 1234 ms puts the slider at 123.
    readout.sliderPos = SliderValue(position / 10);
    if (m_recording) {
        m_indicator = !m_indicator;
        // While recording, the slider range is fixed at 1000 and the read-outs show the growing
        // length.
        readout.sliderMax = 1000;
        readout.tickInterval = 1;
        return readout;
    }
    // The maximum is at least 1, so a zero-length sound still has a usable range.
    readout.sliderMax = std::max(1, SliderValue(length / 10));
    if (m_recorder->Mode() == recorder::DeviceMode::Stopped) {
        // Only a sound stopped at its very end is rewound; a stop anywhere else keeps its
        // position.
        if (position == length) m_recorder->Rewind();
        // Played to its end: the sound stays open, the timer and indicator stop.
        m_playing = false;
        m_indicator = false;
    }
    return readout;
}

std::string CSoundControls::LengthText() {
    if (!HasSound() || !EnsureRecorder()) return {};
    // A negative length shows as 0.
    return std::to_string(std::max<int64_t>(0, m_recorder->Length()));
}

CSoundControls::State CSoundControls::GetState() const {
    // Recording outranks playing, and with neither, the presence of a name decides between opened
    // and idle.
    if (m_recording) return State::Recording;
    if (m_playing) return State::Playing;
    return HasSound() ? State::Opened : State::Idle;
}

CSoundControls::CButtons CSoundControls::Buttons() const {
    CButtons buttons;
    buttons.play = HasSound() && !m_recording;
    buttons.record = !m_recording;
    buttons.browse = !m_recording;
    buttons.setDuration = HasSound() && !m_recording;
    return buttons;
}

}  // namespace kino::editing
