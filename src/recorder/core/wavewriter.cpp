/*
 * Streams PCM samples into a WAVE file. Begin checks the layout and writes a 44-byte header with
 * both size fields at 0. Append adds sample bytes and counts them. Finish seeks back to write the
 * RIFF and data sizes, then closes. The byte count, frame size and failure flag are shared by
 * these calls and reset by each Begin.
 */
#include "recorder/core/wavewriter.h"

#include <array>

namespace kino::recorder {

namespace {

constexpr uint32_t kHeaderSize = 44;
// RIFF sizes are 32-bit and count everything after the first 8 bytes.
constexpr uint32_t kMaxDataBytes = 0xFFFFFFFFu - (kHeaderSize - 8);

// Little-endian, low byte first, which is how RIFF stores its numbers.
void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
    Put16(at, static_cast<uint16_t>(value));
    Put16(at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace

CWaveWriter::~CWaveWriter() {
    if (m_file != nullptr) Finish();
}

bool CWaveWriter::Begin(const std::string& path, uint16_t channels, uint32_t samplesPerSec,
                        uint16_t bitsPerSample) {
    // A file still open from an earlier Begin gets its sizes written before the state is reset.
    if (m_file != nullptr) Finish();
    const bool bitsOk = bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 ||
                        bitsPerSample == 32;
    if (!bitsOk || channels == 0 || channels > 8 || samplesPerSec == 0 ||
        samplesPerSec > 1000000)
        return false;
    // Example: 2 channels of 16 bits give 4-byte frames, and at 44100 Hz that is 176400 bytes a
    // second.
    m_blockAlign = static_cast<uint16_t>(channels * (bitsPerSample / 8));
    m_bytesPerSecond = samplesPerSec * m_blockAlign;
    m_dataBytes = 0;
    m_failed = false;

    std::array<uint8_t, kHeaderSize> header{};
    uint8_t* h = header.data();
    const auto tag = [](uint8_t* at, const char* text) {
        for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(text[i]);
    };
    tag(h, "RIFF");
    Put32(h + 4, kHeaderSize - 8);
    tag(h + 8, "WAVE");
    tag(h + 12, "fmt ");
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, channels);
    Put32(h + 24, samplesPerSec);
    Put32(h + 28, m_bytesPerSecond);
    Put16(h + 32, m_blockAlign);
    Put16(h + 34, bitsPerSample);
    tag(h + 36, "data");
    Put32(h + 40, 0);

    m_file = std::fopen(path.c_str(), "wb");
    if (m_file == nullptr) return false;
    if (std::fwrite(header.data(), 1, header.size(), m_file) != header.size()) {
        std::fclose(m_file);
        m_file = nullptr;
        return false;
    }
    return true;
}

bool CWaveWriter::Append(std::span<const uint8_t> bytes) {
    if (m_file == nullptr || m_failed) return false;
    size_t count = bytes.size();
    // The clamp keeps 36 + data within 32 bits when Finish writes the RIFF size. Bytes past the
    // limit are dropped, and the call still succeeds.
    if (count > kMaxDataBytes - m_dataBytes) count = kMaxDataBytes - m_dataBytes;
    if (count == 0) return true;
    if (std::fwrite(bytes.data(), 1, count, m_file) != count) {
        // After a failed write, Append keeps returning false and Finish leaves both sizes at 0.
        m_failed = true;
        return false;
    }
    m_dataBytes += static_cast<uint32_t>(count);
    return true;
}

bool CWaveWriter::Finish() {
    if (m_file == nullptr) return false;
    // Only whole sample frames count; stray bytes of a cut frame stay past the data chunk's
    // end, where readers do not look.
    const uint32_t data = m_blockAlign == 0 ? 0 : m_dataBytes - m_dataBytes % m_blockAlign;
    std::array<uint8_t, 4> size{};
    bool ok = !m_failed;
    // Example: mono 16-bit audio with 88201 bytes appended keeps 88200 bytes, giving a RIFF size
    // of 88236.
    Put32(size.data(), kHeaderSize - 8 + data);
    ok = ok && std::fseek(m_file, 4, SEEK_SET) == 0 &&
         std::fwrite(size.data(), 1, 4, m_file) == 4;
    Put32(size.data(), data);
    ok = ok && std::fseek(m_file, 40, SEEK_SET) == 0 &&
         std::fwrite(size.data(), 1, 4, m_file) == 4;
    // fclose runs even when ok is already false, so the file is always closed.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    m_dataBytes = data;
    return ok;
}

int64_t CWaveWriter::DurationMs() const {
    if (m_bytesPerSecond == 0 || m_blockAlign == 0) return 0;
    const int64_t whole = m_dataBytes - m_dataBytes % m_blockAlign;
    // Example: 88200 bytes at 88200 bytes a second give 1000 ms.
    return whole * 1000 / m_bytesPerSecond;
}

}  // namespace kino::recorder
