#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kino::recorder {

// The wave file a recorder puts where its working file does not exist yet: 44.1 kHz,
// 16-bit mono PCM with a fact chunk and no samples, 58 bytes.
inline constexpr size_t kEmptyWaveFileSize = 58;
std::array<uint8_t, kEmptyWaveFileSize> EmptyWaveFile();

// Writes the empty wave file to path, replacing nothing: false when a file is already
// there or it cannot be written.
bool WriteEmptyWaveFile(const std::string& path);

}  // namespace kino::recorder
