/*
 * Tests where the program's folders are placed: the data folder, ProgramPath, and four named
 * folders, each taken from a stored setting or a default. SetUp points KINORAMA_SETTINGS at a
 * settings file in a fresh folder, so each test starts with no stored values; TearDown restores
 * the previous value. Store writes a value into that file through CAppSettings. kFolders pairs
 * each setting name with its default sub-folder and the function that reports it.
 */
#include "platform/programfolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/appsettings.h"
#include "platform/process.h"

namespace kino::platform {
namespace {

namespace fs = std::filesystem;

// Each test starts from a settings file of its own that holds nothing.
class ProgramFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("kinorama_folders_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // An unset variable is remembered as an empty string.
        const char* previous = std::getenv("KINORAMA_SETTINGS");
        previous_ = previous != nullptr ? previous : "";
        ::setenv("KINORAMA_SETTINGS", (dir_ / "settings.ini").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("KINORAMA_SETTINGS", previous_.c_str(), 1);
        fs::remove_all(dir_);
    }

    static void Store(const std::string& name, const std::string& value) {
        ASSERT_TRUE(CAppSettings().WriteText(name, value));
    }

    fs::path dir_;
    std::string previous_;
};

struct FolderCase {
    const char* setting;
    const char* subFolder;
    std::string (*folder)();
};

const FolderCase kFolders[] = {
    {"ControlPanelFolder", "ControlPanels", ControlPanelFolder},
    {"PreloaderFolder", "Preloaders", PreloaderFolder},
    {"SpriteFolder", "Graphics", SpriteFolder},
    {"SpriteBgFolder", "Backgrounds", SpriteBgFolder},
};

TEST_F(ProgramFoldersTest, WithoutSettingsEverythingLiesInTheDataFolder) {
    const std::string data = DataFolder();
    ASSERT_FALSE(data.empty());
    // There is no trailing slash, so sub-folders join with a single '/'.
    EXPECT_NE(data.back(), '/');
    EXPECT_EQ(ProgramPath(), data);
    for (const auto& c : kFolders) EXPECT_EQ(c.folder(), data + "/" + c.subFolder) << c.setting;
}

TEST_F(ProgramFoldersTest, AStoredProgramPathMovesTheDefaultFolders) {
    Store("ProgramPath", "/opt/kino/");
    // The stored trailing slash is dropped, yet each folder is still /opt/kino/ plus its
    // sub-folder.
    EXPECT_EQ(ProgramPath(), "/opt/kino");
    for (const auto& c : kFolders)
        EXPECT_EQ(c.folder(), std::string("/opt/kino/") + c.subFolder) << c.setting;

    // An empty value is no value.
    Store("ProgramPath", "");
    EXPECT_EQ(ProgramPath(), DataFolder());
}

TEST_F(ProgramFoldersTest, AStoredFolderWinsOverTheProgramPath) {
    Store("ProgramPath", "/opt/kino");
    for (const auto& c : kFolders) {
        const std::string own = std::string("/srv/") + c.setting;
        Store(c.setting, own);
        EXPECT_EQ(c.folder(), own);
    }
    // Each setting moves its own folder only.
    Store("SpriteFolder", "");
    EXPECT_EQ(SpriteFolder(), "/opt/kino/Graphics");
    EXPECT_EQ(PreloaderFolder(), "/srv/PreloaderFolder");
}

TEST_F(ProgramFoldersTest, AnInstalledDataFolderWinsOverTheBuildTree) {
    const fs::path bin = dir_ / "usr" / "bin";
    fs::create_directories(bin);
    // No share/kinorama beside bin: the build tree's folder.
    EXPECT_EQ(DataFolderFor(bin.string(), "/build/data/"), "/build/data");
    EXPECT_EQ(DataFolderFor("", "/build/data"), "/build/data");

    // Once share/kinorama exists under the parent of bin, it is preferred, with or without a
    // trailing slash on bin.
    fs::create_directories(dir_ / "usr" / "share" / "kinorama");
    EXPECT_EQ(DataFolderFor(bin.string(), "/build/data"),
              (dir_ / "usr" / "share" / "kinorama").string());
    EXPECT_EQ(DataFolderFor(bin.string() + "/", "/build/data"),
              (dir_ / "usr" / "share" / "kinorama").string());
}

TEST_F(ProgramFoldersTest, ATestProgramUsesTheDataFolderOfItsOwnBuildTree) {
    // Test programs are not installed: theirs is the data folder of the build they come
    // from, beside the tests folder they run in.
    EXPECT_EQ(DataFolder(), BuildDataFolder());
    EXPECT_EQ(BuildDataFolder(),
              (fs::path(ProgramFolder()) / ".." / "data").lexically_normal().string());
}

}  // namespace
}  // namespace kino::platform
