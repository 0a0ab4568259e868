/*
 * Checks the demonstration movie and the `demo` and `dump` commands. The first test dumps the
 * built movie with DumpSwf and searches the text for expected lines and for damage words. The
 * others call kino::cli::Run with an argv made from strings and capture stdout or stderr. Each
 * DemoCommand test gets its own temporary folder, named from the process id and the test name, so
 * parallel runs do not share files. The written file is compared byte for byte with a fresh
 * compile of BuildDemoProject, so the command and the compiler must give the same bytes for the
 * same project.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/demomovie.h"
#include "cli/demoproject.h"
#include "compiler/compilemovie.h"
#include "cli/swfdump.h"

namespace fs = std::filesystem;
using kino::cli::DumpSwf;

namespace {

// True when part occurs anywhere in text; an empty part is always found, at position 0.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // Counts overlapping hits too, because each new search starts one past the last hit: "aa" in
    // "aaa" counts 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector, since
    // both iterators are at end at once.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// args is taken by value so its strings stay alive and writable for the whole call; argv points
// into them, has no trailing null entry, and its size is argc.
int RunCommand(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return kino::cli::Run(static_cast<int>(argv.size()), argv.data());
}

// A fresh folder per test, removed afterwards.
class DemoCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep the folders of parallel processes and
        // of different tests apart; a leftover from an earlier run is removed before it is created
        // again.
        dir_ = fs::temp_directory_path() /
               ("kinorama-demo-test-" + std::to_string(::getpid()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

}  // namespace

// Every kind of tag the demonstration uses comes out whole, in a valid order, and
// the timeline holds what the movie was built with.
TEST(DemoMovie, DumpsCleanWithEveryPart) {
    // Builds, serializes and dumps the demonstration movie once; every check below searches this
    // one text.
    const std::string text = DumpSwf(kino::cli::BuildDemoMovie()->WriteSwfToBytes());
    // Any of these words in the dump marks a tag the dumper found cut short, inconsistent or of a
    // kind it does not know.
    for (const char* damage : {"truncated", "invalid", "mismatch", "left over", "Unknown"})
        EXPECT_FALSE(Has(text, damage)) << damage << "\n" << text;

    EXPECT_TRUE(Has(text, "signature FWS (uncompressed), version 5")) << text;
    // At 20 twips a pixel, 11000 twips gives 550 px and 8000 gives 400 px.
    EXPECT_TRUE(Has(text, "frame rect x 0..11000 y 0..8000 twips (550 x 400 px)")) << text;
    // 36 frames at 12 fps is three seconds of movie.
    EXPECT_TRUE(Has(text, "frame rate 12 fps, frame count 36\n")) << text;
    EXPECT_TRUE(Has(text, "36 frames shown\n")) << text;
    EXPECT_TRUE(Has(text, "SetBackgroundColor (9) len 3: #1E2A44\n")) << text;
    EXPECT_TRUE(Has(text, "FrameLabel (43) len 5: \"demo\"\n")) << text;
    EXPECT_TRUE(Has(text, "DefineBitsLossless2 (36)")) << text;
    EXPECT_TRUE(Has(text, "id 2, format 5 (32-bit ARGB), 32 x 32 px")) << text;
    // 32 x 32 pixels at 4 bytes each in 32-bit ARGB is 4096 bytes once inflated.
    EXPECT_TRUE(Has(text, "inflates to 4096 bytes")) << text;
    EXPECT_TRUE(Has(text, "1 fills [bitmap 2 clipped]")) << text;
    EXPECT_TRUE(Has(text, "records (1 style changes, 0 straight, 8 curved)")) << text;
    EXPECT_TRUE(Has(text, "DefineSprite (39)")) << text;
    EXPECT_TRUE(Has(text, "id 5, frame count 12\n")) << text;
    EXPECT_TRUE(Has(text, "condition 0x0008 (OverDownToOverUp): GetURL \"http://www.example.com/\" "
                          "\"_blank\"\n"))
        << text;
    EXPECT_TRUE(Has(text, "RemoveObject2 (28) len 2: depth 3\n")) << text;
    EXPECT_TRUE(Has(text, "DoAction (12) len 2: Stop\n@")) << text;

    // Four shapes, each defined once; the bar moves on every later frame, turning, with
    // its colour transform.
    EXPECT_EQ(Count(text, "DefineShape3 (32)"), 4u) << text;
    // 35 is the frame count 36 less the first frame. Flags 0x0D set the move, matrix and
    // colour-transform bits of the placement.
    EXPECT_EQ(Count(text, "flags 0x0D (move matrix cxform), depth 2, matrix (scale"), 35u) << text;
    EXPECT_TRUE(Has(text, "rotate")) << text;
    // An alpha multiplier of 0 with colour multipliers of 1 keeps the colours and leaves the bar
    // fully transparent on that placement.
    EXPECT_TRUE(Has(text, "cxform with alpha (mult 1 1 1 0)\n")) << text;
}

TEST_F(DemoCommand, WritesTheGivenFileAndPrintsItsAbsolutePath) {
    const fs::path out = dir_ / "movie.swf";
    ::testing::internal::CaptureStdout();
    // The capture starts before the run so the printed path is caught, and it ends before the
    // ASSERT, so a failing status cannot leave stdout captured.
    const int status = RunCommand({"kinorama", "demo", out.string()});
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    // The given path is already absolute, under the temporary folder, so it is printed back
    // unchanged.
    EXPECT_EQ(printed, out.string() + "\n");
    const auto project = kino::cli::BuildDemoProject();
    // BuildMovie with 0 and kWholeMovie on a freshly built demonstration project must give exactly
    // the bytes the command wrote.
    EXPECT_EQ(ReadFile(out),
              kino::compiler::BuildMovie(*project, 0, kino::compiler::kWholeMovie)->WriteSwfToBytes());
}

TEST_F(DemoCommand, DefaultPathIsInTheCurrentFolder) {
    const fs::path before = fs::current_path();
    // The command runs with dir_ as the working folder; the previous folder is restored before any
    // ASSERT can end the test early.
    fs::current_path(dir_);
    ::testing::internal::CaptureStdout();
    const int status = RunCommand({"kinorama", "demo"});
    const std::string printed = ::testing::internal::GetCapturedStdout();
    fs::current_path(before);
    ASSERT_EQ(status, 0);
    // canonical resolves any symbolic links in the temporary folder's path, because the command
    // prints the resolved absolute path of its default file name.
    EXPECT_EQ(printed, (fs::canonical(dir_) / "kinorama-demo.swf").string() + "\n");
    EXPECT_TRUE(fs::exists(dir_ / "kinorama-demo.swf"));
}

TEST_F(DemoCommand, DumpCommandAndErrors) {
    const fs::path out = dir_ / "movie.swf";
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunCommand({"kinorama", "demo", out.string()}), 0);
    // Both runs share one capture, so printed holds the demo's path line followed by the dump.
    ASSERT_EQ(RunCommand({"kinorama", "dump", out.string()}), 0);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // Two scenes of 4 and 3 seconds, after the three frames the shipped preloader adds.
    EXPECT_TRUE(Has(printed, "87 frames shown\n")) << printed;

    ::testing::internal::CaptureStderr();
    // The exit status is 1 for a file that cannot be read or written, and 2 for an unknown command
    // or no command at all. In those last two cases the usage line goes to stderr.
    EXPECT_EQ(RunCommand({"kinorama", "dump", (dir_ / "missing.swf").string()}), 1);
    EXPECT_EQ(RunCommand({"kinorama", "demo", (dir_ / "no-such-folder" / "x.swf").string()}), 1);
    EXPECT_EQ(RunCommand({"kinorama", "frobnicate"}), 2);
    EXPECT_EQ(RunCommand({"kinorama"}), 2);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Has(errors, "cannot read")) << errors;
    EXPECT_TRUE(Has(errors, "cannot write")) << errors;
    EXPECT_TRUE(Has(errors, "unknown command frobnicate")) << errors;
    EXPECT_TRUE(Has(errors, "kinorama dump [--json] FILE.swf")) << errors;
}
