#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kino::swf {

// The DefineSound header fields of MP3 data, found by scanning its frames. Every frame
// is taken for Layer III whatever its layer bits say. On failure the fields keep their
// empty values (as for a sound that is not MP3) and trace says why.
struct CMp3Scan {
    bool ok = false;
    uint8_t format = 0;        // SoundFormat: 2 (MP3) on success
    uint8_t rate = 0;          // SoundRate: 0 5.5 kHz, 1 11 kHz, 2 22 kHz, 3 44 kHz
    uint8_t size = 0;          // SoundSize: 1 (16-bit) on success
    uint8_t type = 0;          // SoundType: 1 stereo, 0 mono
    uint32_t sampleCount = 0;  // all frames, saturating at the field's maximum
    // Hertz of the first frame header, also when that rate is unsupported; 0 when the
    // data holds no frame sync.
    int32_t sampleRate = 0;
    std::string trace;  // diagnostic only, never shown to the user
};

// Scans MP3 bytes as a DefineSound tag needs them: the first frame header gives the
// rate, size and type; the sample count adds up every frame sync found from the first
// one on, each skipped by its frame length. Rates of 32 and 48 kHz (and anything not
// near 5.5, 11, 22 or 44 kHz) have no SWF rate code and fail. Bytes before the first
// sync are not looked at. A frame header needs all its 4 bytes inside the data; a
// frame whose length computes to 0 counts no samples and the scan moves one byte on.
CMp3Scan ParseMp3(std::span<const uint8_t> bytes);

}  // namespace kino::swf
