/*
 * Adapts CAudioPull to the QIODevice the audio output reads. readData mixes straight into the
 * caller's buffer and writes are refused with -1. bytesAvailable reports one chunk more than
 * anything buffered, so the stream never looks drained.
 */
#include "flashpla/mixerdevice.h"

#include <span>

namespace kino::flashpla {

CMixerDevice::CMixerDevice(CAudioPull::MixFunction mix, QObject* parent)
    : QIODevice(parent), pull_(std::move(mix)) {}

qint64 CMixerDevice::bytesAvailable() const {
    return static_cast<qint64>(CAudioPull::kChunkFrames * CAudioPull::kBytesPerFrame) +
           QIODevice::bytesAvailable();
}

qint64 CMixerDevice::readData(char* data, qint64 maxSize) {
    if (data == nullptr || maxSize <= 0) return 0;
    return static_cast<qint64>(pull_.Pull(std::span(data, static_cast<size_t>(maxSize))));
}

qint64 CMixerDevice::writeData(const char*, qint64) { return -1; }

}  // namespace kino::flashpla
