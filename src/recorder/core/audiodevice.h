#pragma once

#include <cstdint>
#include <string>

namespace kino::recorder {

// What the sound device reports it is doing.
enum class DeviceMode { Stopped, Playing, Recording };

// The sound facility the recorder drives: one device at a time, either a sound file opened
// for playing or a new recording. Play and Record return at once; the caller polls mode,
// length and position. Failures that the user must see come back as the facility's own
// error text (empty on success); the others leave the device as it was.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Opens the sound file at path (WAV or MP3) for playing from its start.
    virtual std::string Open(const std::string& path) = 0;
    // Lets go of the file or recording; a recording not saved is lost.
    virtual void Close() = 0;
    // Plays the open file from the current position.
    virtual void Play() = 0;
    // Stops playing or recording; the position stays where it was.
    virtual void Stop() = 0;
    // Moves the position to the start.
    virtual void Rewind() = 0;
    // Starts a new, untitled recording from the default input in the device's default
    // format; what was open before is closed.
    virtual std::string Record() = 0;
    // Writes the recording to path as a WAV file, replacing what is there.
    virtual std::string Save(const std::string& path) = 0;

    virtual DeviceMode Mode() const = 0;
    // Playing time of the open file, or of what has been recorded, in milliseconds.
    virtual int64_t LengthMs() const = 0;
    // Position in milliseconds: while recording, the time recorded so far.
    virtual int64_t PositionMs() const = 0;
};

}  // namespace kino::recorder
