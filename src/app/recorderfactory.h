#pragma once

#include <functional>
#include <memory>

#include "recorder/core/audiodevice.h"

namespace kino::app {

// The sound device the audio pages play and record with.
using AudioDeviceFactory = std::function<std::unique_ptr<recorder::IAudioDevice>()>;

// The system's device on Qt Multimedia: the default input and output. The only place
// that makes it.
std::unique_ptr<recorder::IAudioDevice> MakeSystemAudioDevice();

// What the audio pages make their device with: the system's unless another factory was
// put in (tests put a fake device in).
std::unique_ptr<recorder::IAudioDevice> MakeAudioDevice();
// An empty factory puts the system's back.
void SetAudioDeviceFactory(AudioDeviceFactory factory);

}  // namespace kino::app
