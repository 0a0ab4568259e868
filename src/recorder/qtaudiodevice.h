#pragma once

#include <QAudioDevice>
#include <QObject>
#include <memory>
#include <string>

#include "recorder/core/audiodevice.h"
#include "recorder/core/wavewriter.h"

class QAudioOutput;
class QAudioSource;
class QIODevice;
class QMediaPlayer;

namespace kino::recorder {

// The sound device on Qt Multimedia. A file opens for playing when its own bytes read as a
// WAV or MP3 sound, and plays through QMediaPlayer. A recording captures 16-bit PCM from
// the input with QAudioSource into a private WAV file of its own, which Save copies to the
// working file and Close deletes. Lives on the user-interface thread.
class CQtAudioDevice : public QObject, public IAudioDevice {
    Q_OBJECT
public:
    // Records from input; the system's default input unless a test names another (a null
    // device stands for a machine without one).
    CQtAudioDevice();
    explicit CQtAudioDevice(const QAudioDevice& input);
    ~CQtAudioDevice() override;

    std::string Open(const std::string& path) override;
    void Close() override;
    void Play() override;
    void Stop() override;
    void Rewind() override;
    std::string Record() override;
    std::string Save(const std::string& path) override;
    DeviceMode Mode() const override;
    int64_t LengthMs() const override;
    int64_t PositionMs() const override;

private:
    void TakeInput();
    void EndRecording();
    void DropRecording();
    void EnsurePlayer();

    QAudioDevice m_input;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_capture = nullptr;  // owned by m_source
    CWaveWriter m_writer;
    std::string m_recordingPath;  // the private file of the last recording
    std::string m_playPath;       // what Play plays: the open file or the recording
    int64_t m_lengthMs = 0;
};

}  // namespace kino::recorder
