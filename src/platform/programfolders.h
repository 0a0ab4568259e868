#pragma once

#include <string>

namespace kino::platform {

// The folders the program takes its shipped files from: control panels, preloaders,
// scene graphics and background graphics. A folder named in the settings wins; otherwise
// it lies in the program folder ("ProgramPath"), which is itself the data folder unless
// the settings name another. None ends in a separator.

// The data folder of the installed program, <program folder>/../share/kinorama, when
// that exists; otherwise the data folder of the build tree this program was built in.
std::string DataFolder();

// DataFolder's choice for a program that runs from programFolder.
std::string DataFolderFor(const std::string& programFolder, const std::string& buildDataFolder);

// The data folder of the build tree, compiled in.
std::string BuildDataFolder();

std::string ProgramPath();         // "ProgramPath", else DataFolder()
std::string ControlPanelFolder();  // "ControlPanelFolder", else ProgramPath() + "/ControlPanels"
std::string PreloaderFolder();     // "PreloaderFolder", else ProgramPath() + "/Preloaders"
std::string SpriteFolder();        // "SpriteFolder", else ProgramPath() + "/Graphics"
std::string SpriteBgFolder();      // "SpriteBgFolder", else ProgramPath() + "/Backgrounds"

}  // namespace kino::platform
