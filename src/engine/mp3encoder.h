#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kino::engine {

// Sounds reach a movie as MP3 made by the external encoder program (lame), run on
// temporary files. Nothing here keeps state: encodings may run on several threads at
// once, and the same request always asks the encoder for the same thing, so its result
// may be cached.

// What the encoder is given: a WAVE file, or MP3 to decode and encode again.
enum class EncoderInput { Wav, Mp3 };

// Receives the file-error messages the user must see.
using ReportFn = std::function<void(const std::string&)>;

// One encoding: the source file's bytes and the settings they are encoded with.
struct CMp3EncodeRequest {
    EncoderInput input = EncoderInput::Wav;
    std::span<const uint8_t> source;
    int32_t bitRate = 24;  // kbit/s
    bool stereo = false;
};

// The input's sample rate in hertz as the encoder is told it: from a WAVE file's format
// chunk, or from the first MP3 frame header; 0 when there is none.
int32_t SourceSampleRate(EncoderInput input, std::span<const uint8_t> source);

// The encoder's arguments after its program name, one per entry:
// [--mp3input] -m s|m -h -b <bitRate> -s <sampleRate / 1000, 3 decimals>
// --resample 22.05|11.025 <input> <output>. Sources above 22049 Hz are resampled to
// 22.05 kHz, all others (an unknown rate of 0 too) to 11.025 kHz.
std::vector<std::string> EncoderArguments(EncoderInput input, int32_t bitRate, bool stereo,
                                          int32_t sampleRate, const std::string& inputPath,
                                          const std::string& outputPath);

// The encoder program "lame": beside the running program, else on PATH; empty when
// there is none.
std::string FindEncoder();

// Runs the encoder on the request: the source goes to a temporary file, the encoder
// writes a second one (both named "emh..." in $TMPDIR, or /tmp) and the MP3 bytes are
// read back; both files are deleted however it ends. Empty when the source is empty,
// the encoder is missing, cannot be started or reports a failure, or a temporary file
// cannot be made or read; the file errors go to report. encoder names the program to
// run, FindEncoder() when empty.
std::optional<std::vector<uint8_t>> EncodeToMp3(const CMp3EncodeRequest& request,
                                                const ReportFn& report = {},
                                                const std::string& encoder = {});

}  // namespace kino::engine
