#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace kino::recorder {

// Writes recorded PCM samples as a WAVE file while they arrive: the header first with
// sizes of 0, the samples as they come, and the real sizes once the recording ends, so a
// file cut short by a crash is still a readable, empty sound.
class CWaveWriter {
public:
    CWaveWriter() = default;
    ~CWaveWriter();
    CWaveWriter(const CWaveWriter&) = delete;
    CWaveWriter& operator=(const CWaveWriter&) = delete;

    // Starts the file at path (replaced if there): PCM with that layout. False when the
    // layout is not PCM (1 to 8 channels, 8, 16, 24 or 32 bits, a rate above 0) or the file
    // cannot be written.
    bool Begin(const std::string& path, uint16_t channels, uint32_t samplesPerSec,
               uint16_t bitsPerSample);
    // Appends sample bytes. What would take the data past the format's 4 GB limit is
    // dropped; false once a write has failed.
    bool Append(std::span<const uint8_t> bytes);
    // Writes the sizes and closes the file; a partial last sample frame is cut off.
    bool Finish();

    bool IsOpen() const { return m_file != nullptr; }
    uint32_t DataBytes() const { return m_dataBytes; }
    // Milliseconds of whole sample frames written so far.
    int64_t DurationMs() const;

private:
    std::FILE* m_file = nullptr;
    uint32_t m_dataBytes = 0;
    uint32_t m_bytesPerSecond = 0;
    uint16_t m_blockAlign = 0;
    bool m_failed = false;
};

}  // namespace kino::recorder
