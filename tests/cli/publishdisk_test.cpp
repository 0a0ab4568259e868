// `kinorama publish PROJECT.krm FOLDER`: the published folder and the paths printed, and a
// failure's message and status.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "model/projectfile.h"
#include "platform/appsettings.h"
#include "platform/process.h"
#include "sampleproject.h"

namespace {

namespace fs = std::filesystem;

// Exit status and everything written to stdout and stderr during one run.
struct Captured {
    int status;
    std::string out, err;
};

// Prepends the program name as argv[0]; both streams are captured only around the call, so gtest's
// own output stays out of them.
Captured RunCaptured(std::vector<std::string> args) {
    args.insert(args.begin(), "kinorama");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = kino::cli::Run(static_cast<int>(argv.size()), argv.data());
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {status, out, err};
}

// Creates any missing parent folders first, then writes the text unchanged in binary mode.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The sample project saved as "Tour.final.krm", a program folder of stand-ins named by a
// settings file of the test's own.
class PublishCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // One root per process id; whatever an earlier run left there is removed before the files
        // are written again.
        root = fs::temp_directory_path() / ("kinorama-cli-publish-" + std::to_string(::getpid()));
        fs::remove_all(root);
        program = root / "program";
        // A page template with two INSERT_ markers; a failure test deletes this file to get the
        // template error.
        WriteText(program / "FLTemp.htm", "<title>INSERT_TITLE_HERE</title>INSERT_SOURCE_CODE_HERE");
        WriteText(program / "FlashPla", "player");
        WriteText(program / "ruffle" / "ruffle.js", "// player script");
        // The previous KINORAMA_SETTINGS, if any, is kept so that TearDown can restore it, or
        // unset the variable when there was none.
        if (const char* old = std::getenv("KINORAMA_SETTINGS")) oldSettings = old;
        ::setenv("KINORAMA_SETTINGS", (root / "settings.ini").c_str(), 1);
        // Written after the variable is switched, so ProgramPath lands in the test's own settings
        // file and not the user's.
        kino::platform::CAppSettings().WriteText("ProgramPath", program.string());
        projectPath = root / "Tour.final.krm";
        // The sample project is saved through the model's writer, so the command reads a real
        // project file.
        const auto bytes = kino::model::WriteProjectBytes(*kino::cli::test::BuildSampleProject());
        std::ofstream(projectPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override {
        if (oldSettings) ::setenv("KINORAMA_SETTINGS", oldSettings->c_str(), 1);
        else ::unsetenv("KINORAMA_SETTINGS");
        fs::remove_all(root);
    }

    fs::path root, program, projectPath;
    std::optional<std::string> oldSettings;
};

TEST_F(PublishCommand, WritesTheFolderAndPrintsItsPaths) {
    const fs::path d = root / "site";
    const Captured run = RunCaptured({"publish", projectPath.string(), d.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Publishing nests a folder named after the project file without its last extension:
    // Tour.final.krm gives Tour.final.
    const fs::path n = d / "Tour.final";
    // Four paths are printed in this order, one per line: page, movie, projector and player
    // folder.
    EXPECT_EQ(run.out, (n / "Tour.final.htm").string() + "\n" + (n / "Tour.final.swf").string() +
                           "\n" + (n / "Tour.final.exe").string() + "\n" +
                           (n / "ruffle").string() + "\n");
    for (const char* name : {"Tour.final.htm", "Tour.final.swf", "Tour.final.exe", "ruffle/ruffle.js"})
        EXPECT_TRUE(fs::is_regular_file(n / name)) << name;
    // The movie is a SWF 5 file; the projector is the player with the movie behind it.
    std::ifstream movie(n / "Tour.final.swf", std::ios::binary);
    char header[4] = {};
    movie.read(header, 4);
    EXPECT_EQ(std::string(header, 4), std::string("FWS\x05", 4));
    // The player file here is the six bytes "player", so the projector's size is 6, plus the
    // movie's size, plus 8 further bytes.
    EXPECT_EQ(fs::file_size(n / "Tour.final.exe"), 6 + fs::file_size(n / "Tour.final.swf") + 8);
}

TEST_F(PublishCommand, FailuresExitNonZeroWithTheMessage) {
    // Without the template, publishing fails with status 1, prints nothing on stdout and writes
    // one line to stderr.
    fs::remove(program / "FLTemp.htm");
    Captured run = RunCaptured({"publish", projectPath.string(), (root / "site").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kinorama publish: Unable to load publication html template, please "
                       "re-install software\n");

    run = RunCaptured({"publish", (root / "none.krm").string(), (root / "site").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("none.krm"), std::string::npos) << run.err;

    // A missing output folder argument is a usage error with status 2, unlike the failures above.
    run = RunCaptured({"publish", projectPath.string()});
    EXPECT_EQ(run.status, 2);
}

// The projector of a real publication is the built player with the movie: started under
// Qt's offscreen platform it shows the movie's first frame as `kinorama render` draws it.
TEST_F(PublishCommand, ProjectorPlaysTheMoviesFirstFrame) {
    fs::remove(program / "FlashPla");
    // The player named by FLASHPLA_PROGRAM is linked in place of the six-byte file, so the
    // published projector can really run.
    fs::create_symlink(FLASHPLA_PROGRAM, program / "FlashPla");
    const fs::path d = root / "site";
    ASSERT_EQ(RunCaptured({"publish", projectPath.string(), d.string()}).status, 0);
    const fs::path n = d / "Tour.final";
    const fs::path reference = root / "reference.png";
    // The render command draws the published movie's first frame into the reference image.
    ASSERT_EQ(RunCaptured({"render", (n / "Tour.final.swf").string(), reference.string()}).status, 0);

    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path shown = root / "projector.png";
    // RunProgram gives an optional status; comparing it with 0 also fails when no status came
    // back.
    const std::optional<int> status = kino::platform::RunProgram(
        (n / "Tour.final.exe").string(), {"--snapshot", shown.string()});
    ASSERT_EQ(status, 0);
    const QImage expected(QString::fromStdString(reference.string()));
    const QImage actual(QString::fromStdString(shown.string()));
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(actual.size(), expected.size());
    // Counts pixels where red, green or blue differs by more than 8; alpha is not compared.
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(e)) > 8 || std::abs(qGreen(a) - qGreen(e)) > 8 ||
                std::abs(qBlue(a) - qBlue(e)) > 8)
                ++differing;
        }
    // At most 1% of pixels may differ: for the sample's 480 x 360 canvas that is 172800 / 100 =
    // 1728 pixels.
    EXPECT_LE(differing, expected.width() * expected.height() / 100);
}

}  // namespace
