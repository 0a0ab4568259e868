#pragma once

#include <QIODevice>

#include "flashpla/audiopull.h"

namespace kino::flashpla {

// The read-only stream the audio output pulls the movie's sound from: never at its end,
// it gives as much mixed sound (or silence) as is asked for. Open it unbuffered, so that
// nothing is mixed ahead of what the output asks for.
class CMixerDevice : public QIODevice {
public:
    CMixerDevice(CAudioPull::MixFunction mix, QObject* parent);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    CAudioPull pull_;
};

}  // namespace kino::flashpla
