#pragma once

#include <QObject>
#include <memory>

class QAudioSink;

namespace kino::player {
class CSoundMixer;
}

namespace kino::flashpla {

class CMixerDevice;

// Plays the movie's sound on the default audio output, pulling it from the mixer at
// 44.1 kHz in 16-bit stereo. Without an output device, or with one that will not take
// that format or fails to start, the movie plays in silence: nothing is reported.
class CSoundOutput {
public:
    CSoundOutput();
    ~CSoundOutput();
    CSoundOutput(const CSoundOutput&) = delete;
    CSoundOutput& operator=(const CSoundOutput&) = delete;

    // True when sound is playing.
    bool Start(player::CSoundMixer& mixer);
    void Stop();

private:
    std::unique_ptr<QObject> owner_;  // parent of the sink and its device
    QAudioSink* sink_ = nullptr;
    CMixerDevice* device_ = nullptr;
};

}  // namespace kino::flashpla
