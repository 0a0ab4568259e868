#pragma once

#include <cstdint>
#include <string>

namespace kino::platform {

// The machine-wide settings of the program: named text and number values under one key.
// On this platform the key is a file per user, $XDG_CONFIG_HOME (or ~/.config) +
// "/VANTRI/Kinorama 3/3.0.ini", or the file named by KINORAMA_SETTINGS. Every use reads
// or writes the file afresh; nothing is cached, so a value written by the preferences
// is what the next compile reads.
class CAppSettings {
public:
    // The file of the current user, as above.
    CAppSettings();
    // A store kept in the given file.
    explicit CAppSettings(std::string path);

    // "" when the value is missing, is a number, or the file cannot be read.
    std::string ReadText(const std::string& name) const;
    // -1 when the value is missing, is a text, or the file cannot be read.
    int32_t ReadNumber(const std::string& name) const;
    // Create the file and its folder when needed; false when they cannot be written.
    bool WriteText(const std::string& name, const std::string& value) const;
    bool WriteNumber(const std::string& name, int32_t value) const;

    const std::string& Path() const { return path_; }

    // The key the values live under, named in the file's first line.
    static constexpr const char* kKeyPath = "SOFTWARE\\VANTRI\\Kinorama 3\\3.0";

private:
    std::string path_;
};

// The settings file of the current user (see CAppSettings).
std::string DefaultSettingsPath();

}  // namespace kino::platform
