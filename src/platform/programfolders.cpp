/*
 * Resolves the folders the program reads its shipped files from, each either a path stored in the
 * application settings or a default derived from the program folder. DataFolder prefers a
 * share/kinorama folder beside the program's folder and falls back to the compiled-in build tree
 * path. ProgramPath defaults to that data folder, and the four content folders default to
 * sub-folders of ProgramPath. Every result passes through WithoutTrailingSeparator.
 */
#include "platform/programfolders.h"

#include <filesystem>
#include <system_error>

#include "platform/appsettings.h"
#include "platform/process.h"

#ifndef KINORAMA_BUILD_DATA
#error "KINORAMA_BUILD_DATA must name the build tree's data folder"
#endif

namespace kino::platform {

namespace {

namespace fs = std::filesystem;

std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The stored folder, or the named sub-folder of the program folder when none is stored.
std::string SettingOr(const char* name, const char* subFolder) {
    std::string stored = CAppSettings().ReadText(name);
    if (!stored.empty()) return WithoutTrailingSeparator(std::move(stored));
    return ProgramPath() + "/" + subFolder;
}

}  // namespace

std::string BuildDataFolder() { return WithoutTrailingSeparator(KINORAMA_BUILD_DATA); }

std::string DataFolderFor(const std::string& programFolder, const std::string& buildDataFolder) {
    if (!programFolder.empty()) {
        const fs::path installed =
            (fs::path(programFolder) / ".." / "share" / "kinorama").lexically_normal();
        // The error_code overload keeps a missing or unreadable folder from throwing; is_directory
        // then reports false and the build folder is used.
        std::error_code error;
        if (fs::is_directory(installed, error)) return WithoutTrailingSeparator(installed.string());
    }
    return WithoutTrailingSeparator(buildDataFolder);
}

std::string DataFolder() { return DataFolderFor(ProgramFolder(), BuildDataFolder()); }

std::string ProgramPath() {
    std::string stored = CAppSettings().ReadText("ProgramPath");
    if (!stored.empty()) return WithoutTrailingSeparator(std::move(stored));
    return DataFolder();
}

std::string ControlPanelFolder() { return SettingOr("ControlPanelFolder", "ControlPanels"); }
std::string PreloaderFolder() { return SettingOr("PreloaderFolder", "Preloaders"); }
std::string SpriteFolder() { return SettingOr("SpriteFolder", "Graphics"); }
std::string SpriteBgFolder() { return SettingOr("SpriteBgFolder", "Backgrounds"); }

}  // namespace kino::platform
