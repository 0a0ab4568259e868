#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "recorder/core/audiodevice.h"

namespace kino::recorder {

// Plays, records and saves one working sound file of an audio page through a sound
// device. Made by the page for its working file and deleted when the page lets the file
// go. Open and save failures go to the failure sink as the text the user sees; failures of
// the other operations are ignored.
class CWaveRecorder {
public:
    using FailureSink = std::function<void(const std::string& message)>;

    // Sets the file (writing the empty wave file where none exists) and opens it.
    CWaveRecorder(IAudioDevice& device, const std::string& path, FailureSink showFailure);
    // Stops, then closes.
    ~CWaveRecorder();
    CWaveRecorder(const CWaveRecorder&) = delete;
    CWaveRecorder& operator=(const CWaveRecorder&) = delete;

    // Takes path as the working file, first writing the empty wave file there if no file
    // exists at path.
    void SetFile(const std::string& path);
    // Opens the working file for playing; true and opened on success.
    bool Open();
    // Plays from the current position; stops a recording first, does nothing while playing.
    void Play();
    // Stops playing or recording and rewinds.
    void Stop();
    // Starts a new recording; stops playing first, does nothing while recording. A device
    // that cannot record (no input) is reported as an open failure and leaves the recorder
    // closed. True when the device records.
    bool Record();
    // Writes the recording to the working file; the opened flag stays as it was.
    bool Save();
    void Rewind();
    void Close();

    // Milliseconds: the sound's length, while recording the time recorded so far.
    int64_t Length() const;
    int64_t Position() const;
    DeviceMode Mode() const;

    bool IsOpened() const { return m_opened; }
    const std::string& Path() const { return m_path; }

private:
    // Whether the device opened (error empty); a failure is shown with the open message.
    bool TookDevice(const std::string& error);
    IAudioDevice& m_device;
    FailureSink m_showFailure;
    std::string m_path;
    bool m_opened = false;
};

}  // namespace kino::recorder
