#pragma once

#include <cstdint>
#include <string>

#include "engine/mp3encoder.h"

namespace kino::engine {

// Turns the WAV bytes that old project files hold into MP3 bytes with the encoder, in
// mono at bitRate kbit/s (the "BitRate" setting, -1 when it is not set). True with the
// MP3 bytes in result; false when source is empty or the encoding failed (file errors
// go to report), result then being empty.
bool EncodeWavBlobToMp3(const std::string& source, std::string& result, int32_t bitRate,
                        const ReportFn& report = {});

}  // namespace kino::engine
