#pragma once

namespace kino::player {

// The sound an export takes in: interleaved signed 16-bit stereo at 44,100 Hz, as the
// player mixes it.
constexpr int kEncoderAudioRate = 44100;
constexpr int kEncoderAudioChannels = 2;

// The largest picture side an export accepts: beyond the codecs' own limits and a frame
// buffer of a gigabyte.
constexpr int kEncoderMaxSide = 16384;

// What one movie export is asked to make.
struct EncoderSettings {
    int width = 0;  // pixels of the frames given to AddFrame
    int height = 0;
    // Frames per second as a fraction, 12/1 being the movies' own rate.
    int frameRateNum = 12;
    int frameRateDen = 1;
    bool audio = false;  // a sound track fed by AddAudio (GIF has none and ignores it)
    int threads = 0;     // encoder threads; 0 lets each codec choose
};

}  // namespace kino::player
