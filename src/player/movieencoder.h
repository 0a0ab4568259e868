#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "player/movieencodersettings.h"

namespace kino::player {

// Writes one movie file from rendered frames and mixed sound: H.264 with AAC sound for
// ".mp4", VP9 with Opus sound for ".webm", or an endlessly looping animated ".gif". The
// file appears under its name only when Finish succeeds; until then the data goes to a
// temporary file beside it, so a failed or abandoned export leaves no partial file and
// never harms an older file of the same name.
//
// Use: Open; for a GIF (NeedsPalettePass) every frame once through AddPaletteFrame; every
// frame through AddFrame, the sound in between through AddAudio; then Finish. After the
// first failure every call returns false and Finish reports the message.
class CMovieEncoder {
public:
    // The encoder for path's extension (case does not matter), or nullptr with a one-line
    // message: unknown extension, unwritable folder, settings out of range, codec failure.
    static std::unique_ptr<CMovieEncoder> Open(const std::string& path,
                                               const EncoderSettings& settings,
                                               std::string& error);

    virtual ~CMovieEncoder() = default;
    CMovieEncoder(const CMovieEncoder&) = delete;
    CMovieEncoder& operator=(const CMovieEncoder&) = delete;

    // True when every frame must be shown once through AddPaletteFrame before the first
    // AddFrame (the GIF palette is chosen from the colours of the whole movie).
    virtual bool NeedsPalettePass() const { return false; }

    // One frame for the palette statistics; ignored by encoders without a palette pass.
    virtual bool AddPaletteFrame(const uint8_t* pixels, int stride);

    // One frame of width x height pixels, each 4 bytes in the order B, G, R, A (alpha is
    // ignored: the movie is opaque), rows stride bytes apart.
    virtual bool AddFrame(const uint8_t* pixels, int stride) = 0;

    // Sound frames of interleaved stereo samples at 44,100 Hz; ignored without a sound
    // track.
    virtual bool AddAudio(const int16_t* interleavedStereo, size_t frames) = 0;

    // Flushes the encoders, completes the file and puts it under its name.
    bool Finish(std::string& error);

    // The first failure's message, or empty.
    const std::string& Error() const { return m_error; }

protected:
    explicit CMovieEncoder(const EncoderSettings& settings) : m_settings(settings) {}

    // Completes the file; false with Fail's message on failure.
    virtual bool Complete() = 0;

    // Removes the unfinished file at once; called on the first failure. No other call
    // reaches the subclass after it.
    virtual void Discard() = 0;

    // Records the first failure's message and discards the file; returns false for
    // `return Fail(...)`.
    bool Fail(const std::string& message);
    bool Failed() const { return !m_error.empty(); }

    // False after a failure or Finish (recorded).
    bool CheckOpen();

    // False (recorded) unless the pixels and stride can hold a frame of the settings' size.
    bool CheckFrame(const uint8_t* pixels, int stride);

    const EncoderSettings m_settings;

private:
    std::string m_error;
    bool m_finished = false;
};

}  // namespace kino::player
