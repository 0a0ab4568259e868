/*
 * Holds one process-wide factory in a function-local static. MakeAudioDevice calls that factory
 * while it is set and otherwise falls back to the Qt Multimedia device.
 */
#include "app/recorderfactory.h"

#include <utility>

#include "recorder/qtaudiodevice.h"

namespace kino::app {

namespace {

AudioDeviceFactory& Factory() {
    static AudioDeviceFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<recorder::IAudioDevice> MakeSystemAudioDevice() {
    return std::make_unique<recorder::CQtAudioDevice>();
}

std::unique_ptr<recorder::IAudioDevice> MakeAudioDevice() {
    if (Factory()) return Factory()();
    return MakeSystemAudioDevice();
}

void SetAudioDeviceFactory(AudioDeviceFactory factory) { Factory() = std::move(factory); }

}  // namespace kino::app
