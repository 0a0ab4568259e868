#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kino::recorder {

// The temporary folder: $TMPDIR, else /tmp.
std::string TemporaryFolder();

// A working sound file of the audio pages: a new file in the temporary folder named "Aud",
// six unique characters, "." and the extension, created private to the user (mode 0600)
// so that no one else reads or swaps the sound, and holding contents. None when the
// extension is not 1 to 8 letters or digits, or the file cannot be made.
std::optional<std::string> CreateWorkingSoundFile(std::string_view extension,
                                                  std::span<const uint8_t> contents = {});

// A working file for a new recording: a ".wav" file holding the empty wave file.
std::optional<std::string> CreateWorkingWaveFile();

}  // namespace kino::recorder
