#include "flashpla/soundoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "flashpla/mixerdevice.h"
#include "player/soundmixer.h"

namespace kino::flashpla {

namespace {

// A tenth of a second of sound in the output's buffer: short enough that a sound starts
// with its frame, long enough not to run dry between two pulls.
constexpr qsizetype kBufferBytes =
    static_cast<qsizetype>(CAudioPull::kSampleRate / 10 * CAudioPull::kBytesPerFrame);

}  // namespace

CSoundOutput::CSoundOutput() = default;

CSoundOutput::~CSoundOutput() { Stop(); }

bool CSoundOutput::Start(player::CSoundMixer& mixer) {
    Stop();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(CAudioPull::kSampleRate);
    format.setChannelCount(CAudioPull::kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format)) return false;

    owner_ = std::make_unique<QObject>();
    // The sink first: children go in the order they came, so the sink is gone before the
    // device it reads.
    sink_ = new QAudioSink(output, format, owner_.get());
    device_ = new CMixerDevice([&mixer](int16_t* out, size_t frames) { mixer.Mix(out, frames); },
                               owner_.get());
    sink_->setBufferSize(kBufferBytes);
    // Unbuffered: what the sink reads is mixed then and not ahead of time.
    if (!device_->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Stop();
        return false;
    }
    sink_->start(device_);
    if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
        Stop();
        return false;
    }
    return true;
}

void CSoundOutput::Stop() {
    if (sink_ != nullptr) sink_->stop();
    sink_ = nullptr;
    device_ = nullptr;
    owner_.reset();
}

}  // namespace kino::flashpla
