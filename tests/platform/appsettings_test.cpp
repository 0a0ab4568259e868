/*
 * Checks CAppSettings against a settings file in a temporary folder made for each test. Reading
 * absent names gives empty text or -1 and creates no file. Written numbers and texts survive
 * reopening and stay separate by kind. Names match without regard to case, damaged lines are
 * skipped, and a blocked path fails the write. DefaultSettingsPath prefers KINORAMA_SETTINGS over
 * XDG_CONFIG_HOME. Many checks write through one CAppSettings object and read through another on
 * the same path, so a value read back has passed through the file.
 */
#include "platform/appsettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kino::platform {
namespace {

namespace fs = std::filesystem;

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the current test so tests never share a file, and removing it
        // first clears anything an earlier run left there.
        dir_ = fs::path(::testing::TempDir()) /
               ("kinorama_settings_" + std::string(::testing::UnitTest::GetInstance()
                                                        ->current_test_info()
                                                        ->name()));
        fs::remove_all(dir_);
        // The two folders above the file do not exist yet, so the writes in these tests succeed
        // only if CAppSettings creates them.
        path_ = (dir_ / "VANTRI" / "3.0.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string path_;
};

TEST_F(AppSettingsTest, MissingValuesReadAsEmptyTextAndMinusOne) {
    const CAppSettings settings(path_);
    EXPECT_EQ(settings.ReadText("ProgramPath"), "");
    EXPECT_EQ(settings.ReadNumber("BitRate"), -1);
    EXPECT_FALSE(fs::exists(path_));  // reading creates nothing
}

TEST_F(AppSettingsTest, ValuesSurviveTheirFileAndKeepTheirKinds) {
    ASSERT_TRUE(CAppSettings(path_).WriteNumber("BitRate", 24));
    ASSERT_TRUE(CAppSettings(path_).WriteNumber("Offset", -7));
    // The text holds backslashes, quotes and a newline, so it reads back equal only if the writer
    // escapes them and the reader undoes that.
    ASSERT_TRUE(CAppSettings(path_).WriteText("LastImagePath", "C:\\pics\\\"sun\".jpg\nx"));
    ASSERT_TRUE(CAppSettings(path_).WriteText("Empty", ""));

    const CAppSettings settings(path_);
    EXPECT_EQ(settings.ReadNumber("BitRate"), 24);
    EXPECT_EQ(settings.ReadNumber("Offset"), -7);
    EXPECT_EQ(settings.ReadText("LastImagePath"), "C:\\pics\\\"sun\".jpg\nx");
    EXPECT_EQ(settings.ReadText("Empty"), "");
    // A value of the other kind is not there for the reader.
    EXPECT_EQ(settings.ReadText("BitRate"), "");
    EXPECT_EQ(settings.ReadNumber("LastImagePath"), -1);

    // Rewriting one number must leave the other values in the file intact.
    ASSERT_TRUE(settings.WriteNumber("BitRate", 128));
    EXPECT_EQ(settings.ReadNumber("BitRate"), 128);
    EXPECT_EQ(settings.ReadText("LastImagePath"), "C:\\pics\\\"sun\".jpg\nx");
}

TEST_F(AppSettingsTest, NamesMatchWithoutRegardToCase) {
    const CAppSettings settings(path_);
    ASSERT_TRUE(settings.WriteNumber("JpgQuality", 80));
    // This name differs from the first only in case, so it replaces that value; the file keeps the
    // spelling from the first write.
    ASSERT_TRUE(settings.WriteNumber("JPGQUALITY", 55));
    EXPECT_EQ(settings.ReadNumber("jpgquality"), 55);
    std::ifstream in(path_);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // 55 is 0x37, written as eight hex digits after dword:.
    EXPECT_NE(text.find("\"JpgQuality\"=dword:00000037"), std::string::npos) << text;
    EXPECT_EQ(text.find("JPGQUALITY"), std::string::npos);
}

TEST_F(AppSettingsTest, DamagedLinesAreSkippedAndTheRestIsRead) {
    fs::create_directories(fs::path(path_).parent_path());
    // The lines have a non-hex digit, a name whose quote closes in the wrong place, no quotes at
    // all, and text after the closing quote. Only the JpgQuality and ProgramPath lines are well
    // formed, so a \r\n ending and a last line without a newline must both be accepted.
    std::ofstream(path_) << "[SOFTWARE\\VANTRI\\Kinorama 3\\3.0]\r\n"
                            "\"BitRate\"=dword:0000001g\n"
                            "\"Unclosed=\"x\"\n"
                            "garbage\n"
                            "\"JpgQuality\"=dword:00000050\r\n"
                            "\"Version\"=\"3.0\" trailing\n"
                            "\"ProgramPath\"=\"/opt/kinorama\"";
    const CAppSettings settings(path_);
    EXPECT_EQ(settings.ReadNumber("BitRate"), -1);
    // 0x50 is 80.
    EXPECT_EQ(settings.ReadNumber("JpgQuality"), 80);
    EXPECT_EQ(settings.ReadText("Version"), "");
    EXPECT_EQ(settings.ReadText("ProgramPath"), "/opt/kinorama");
}

TEST_F(AppSettingsTest, AFileThatCannotBeWrittenFailsTheWrite) {
    fs::create_directories(dir_);
    // A file named VANTRI stands where a folder is needed, so nothing can be created beneath it.
    std::ofstream(dir_ / "VANTRI") << "a file where the folder should be";
    EXPECT_FALSE(CAppSettings(path_).WriteNumber("BitRate", 24));
    // The failed write leaves nothing a later reader can find.
    EXPECT_EQ(CAppSettings(path_).ReadNumber("BitRate"), -1);
}

TEST_F(AppSettingsTest, TheEnvironmentNamesTheFileElseTheUsersConfigFolder) {
    // Both variables are saved here and put back at the end, so later tests in the process see the
    // environment as it was.
    const char* saved = std::getenv("KINORAMA_SETTINGS");
    const std::string keep = saved ? saved : "";
    setenv("KINORAMA_SETTINGS", path_.c_str(), 1);
    EXPECT_EQ(DefaultSettingsPath(), path_);
    EXPECT_EQ(CAppSettings().Path(), path_);
    // The named file wins while KINORAMA_SETTINGS is set, so it is removed before the
    // XDG_CONFIG_HOME case is checked.
    unsetenv("KINORAMA_SETTINGS");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string keepXdg = xdg ? xdg : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(DefaultSettingsPath(), "/cfg/VANTRI/Kinorama 3/3.0.ini");
    if (xdg) setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
    if (saved) setenv("KINORAMA_SETTINGS", keep.c_str(), 1);
}

}  // namespace
}  // namespace kino::platform
