// FlashPla run as a program under Qt's offscreen platform: on a movie file, as a projector
// made from the built program, and on files and projectors it must refuse.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "flashpla/projectortrailer.h"
#include "swf/ctdoaction.h"
#include "playermovies.h"

// The process's POSIX environment list. RunProgram copies it, so the child inherits everything but
// the platform setting.
extern char** environ;

namespace kino::flashpla {
namespace {

namespace fs = std::filesystem;
using namespace kino::player::test;

// Status stays -1 in three cases: posix_spawn fails, the deadline kills the child, or a signal
// ends it.
struct ProgramRun {
    int status = -1;  // the exit status, or -1 when the program did not end by itself
    std::string output;  // standard output and error
};

// Runs program with args under the offscreen platform, and kills it after a minute: a
// program that waits for a message box to be answered must fail the test, not hang it.
// extra: NAME=value entries added to the environment.
ProgramRun RunProgram(const fs::path& program, const std::vector<std::string>& args, const fs::path& outputFile,
                      const std::vector<std::string>& extra = {}) {
    // Any inherited QT_QPA_PLATFORM entry is skipped before offscreen is added, so the child gets
    // exactly one. The extra entries are appended after it.
    std::vector<std::string> environment;
    for (char** at = environ; *at != nullptr; ++at)
        if (std::strncmp(*at, "QT_QPA_PLATFORM=", 16) != 0) environment.emplace_back(*at);
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    environment.insert(environment.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    // envp and argv point into the strings of environment and argStrings. Those vectors must not
    // change until posix_spawn has returned.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::string path = program.string();
    // The arguments are copied because data() on the caller's const strings would only give const
    // char*.
    std::vector<std::string> argStrings = args;
    // argv[0] is the program's own path.
    std::vector<char*> argv = {path.data()};
    for (std::string& arg : argStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input reads from /dev/null, so the child cannot wait on the terminal. Standard
    // output is truncated into outputFile, and error is duplicated onto it, so output holds both
    // streams in the order written.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno. A non-zero result leaves
    // status at -1 and output empty.
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned != 0) return run;

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The loop polls with WNOHANG every 20 ms instead of blocking, so the deadline can be checked;
    // over 60 seconds that is about 3000 polls.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // SIGKILL cannot be caught. The blocking waitpid then reaps the child, and the run
            // comes back with status -1 and no output read.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Only a normal exit sets status; a child ended by a signal keeps -1.
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    // The file is read only once the child has ended, so all its writes are in it.
    std::ifstream in(outputFile);
    run.output.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

// Reads the whole file in binary; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Creates or truncates the file. The temporary stream is flushed and closed at the end of the
// statement, before anything reads the file.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Appends value lowest byte first: 0x01020304 appends 04 03 02 01.
void AppendU32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Gives each test a fresh folder for movies, projectors, snapshots and the child's output, and
// removes the folder afterwards.
class FlashPlaProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name holds the process id and the test name, so concurrent test processes and
        // separate tests never share files.
        dir_ = fs::temp_directory_path() / ("kino-flashpla-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that was killed before TearDown.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A white 100 x 80 stage with a red square of 40 x 40 pixels at (10, 20) in its first
    // frame, moved 40 pixels to the right in its second.
    static std::vector<uint8_t> SquareMovie() {
        // Shape sizes and positions are in twentieths of a pixel. 800 gives 40 pixels, and
        // Translate(200, 400) puts the square at (10, 20).
        auto movie = NewMovie(100, 80);
        movie->m_shapes.push_back(RectShape(1, 0, 0, 800, 800, Solid(220, 30, 20)));
        Place(AddFrame(*movie), 1, 1, Translate(200, 400));
        // Translate(1000, 400) is pixel (50, 20), which is the square 40 pixels to the right.
        Move(AddFrame(*movie), 1, Translate(1000, 400));
        return movie->WriteSwfToBytes();
    }

    // The built FlashPla with bytes appended, marked executable.
    fs::path Projector(const std::vector<uint8_t>& appended) const {
        // The program is read once: a sanitizer build of it weighs tens of megabytes.
        static const std::vector<uint8_t> program = ReadBytes(FLASHPLA_PROGRAM);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_GT(program.size(), 0u);
        // A copy, so the static program bytes stay as read for the next call.
        std::vector<uint8_t> bytes = program;
        bytes.insert(bytes.end(), appended.begin(), appended.end());
        // Every call overwrites the same Tour.exe. The refusal test looks for that name in the
        // program's messages.
        const fs::path path = dir_ / "Tour.exe";
        WriteBytes(path, bytes);
        // The owner needs the execute bit for posix_spawn to run the file.
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        return path;
    }
    // Takes the movie by value and appends the marker and then the length, each lowest byte first.
    // The length is not checked against the movie, so tests can build broken trailers.
    static std::vector<uint8_t> WithTrailer(std::vector<uint8_t> movie, uint32_t marker, uint32_t length) {
        AppendU32(movie, marker);
        AppendU32(movie, length);
        return movie;
    }

    // All runs in one test share output.txt, and each spawn truncates it.
    ProgramRun Start(const fs::path& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {}) const {
        return RunProgram(program, args, dir_ / "output.txt", environment);
    }

    // The square shows red where it is and white elsewhere, at the stage's size.
    static void ExpectSquareAt(const fs::path& png, int left) {
        // A null image means the PNG is missing or unreadable.
        QImage image(QString::fromStdString(png.string()));
        ASSERT_FALSE(image.isNull()) << png;
        EXPECT_EQ(image.size(), QSize(100, 80));
        // With left = 10 the square covers x 10 to 49 and y 20 to 59. The checks are its centre
        // (30, 40), near its corner (12, 22), just left (7, 40), just right (53, 40), above (30,
        // 10) and below (30, 70).
        ExpectColor(image, left + 20, 40, {220, 30, 20});
        ExpectColor(image, left + 2, 22, {220, 30, 20});
        ExpectColor(image, left - 3, 40, {255, 255, 255});
        ExpectColor(image, left + 43, 40, {255, 255, 255});
        ExpectColor(image, left + 20, 10, {255, 255, 255});
        ExpectColor(image, left + 20, 70, {255, 255, 255});
    }
    static void ExpectColor(const QImage& image, int x, int y, const std::vector<int>& rgb) {
        EXPECT_EQ(Rgb(image, x, y), rgb) << "at " << x << ", " << y;
    }

    fs::path dir_;
};

// Without --ticks the snapshot shows the first frame, with the square at x = 10.
TEST_F(FlashPlaProgram, PlaysAMovieFileIntoASnapshot) {
    const fs::path movie = dir_ / "square.swf";
    WriteBytes(movie, SquareMovie());
    const fs::path png = dir_ / "first.png";
    const ProgramRun first = Start(FLASHPLA_PROGRAM, {movie.string(), "--snapshot", png.string()});
    ASSERT_EQ(first.status, 0) << first.output;
    ExpectSquareAt(png, 10);

    const fs::path next = dir_ / "next.png";
    // Options placed before the movie still parse. One tick advances to the second frame, with the
    // square at x = 50.
    const ProgramRun second = Start(FLASHPLA_PROGRAM, {"--snapshot", next.string(), "--ticks", "1", movie.string()});
    ASSERT_EQ(second.status, 0) << second.output;
    ExpectSquareAt(next, 50);
}

TEST_F(FlashPlaProgram, AProjectorPlaysTheMovieAppendedToIt) {
    const std::vector<uint8_t> movie = SquareMovie();
    // The trailer names exactly the movie's size, so the movie starts right where the program
    // bytes end.
    const fs::path projector = Projector(WithTrailer(movie, kTrailerMarker, static_cast<uint32_t>(movie.size())));
    const fs::path png = dir_ / "projector.png";
    const ProgramRun run = Start(projector, {"--snapshot", png.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectSquareAt(png, 10);

    // This writes to the same png path. The check only sees the moved square if this run wrote a
    // new file.
    const ProgramRun later = Start(projector, {"--snapshot", png.string(), "--ticks", "1"});
    ASSERT_EQ(later.status, 0) << later.output;
    ExpectSquareAt(png, 50);
}

// The window plays the movie at its frame rate and runs its scripts: the first frame's
// link opens in the browser as a file beside the movie, and the third frame's
// fscommand("quit") ends the program.
TEST_F(FlashPlaProgram, TheWindowPlaysTheMovieItsLinksOpenTheBrowserAndQuitEndsIt) {
    auto movie = NewMovie(100, 80);
    // Adds a DoAction to the frame whose single action is a GetURL to url with target "_blank".
    const auto script = [](swf::CFrame& frame, const char* url) {
        swf::ActionList actions;
        actions.push_back(std::make_unique<swf::CActionGetUrl>(url, "_blank"));
        frame.m_controlTags.push_back(std::make_unique<swf::CCTDoAction>(std::move(actions)));
    };
    // The empty second frame puts the quit one frame after the link. The link's name has a space,
    // to check that it reaches the browser as one argument.
    script(AddFrame(*movie), "next page.htm");
    AddFrame(*movie);
    script(AddFrame(*movie), "FSCommand:quit");
    const fs::path path = dir_ / "links.swf";
    WriteBytes(path, movie->WriteSwfToBytes());

    const fs::path browser = dir_ / "browser";
    const fs::path shown = dir_ / "shown.txt";
    // The script given as the browser appends each argument it receives on its own line to
    // shown.txt. That lets the test see exactly what the program passed.
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" << shown.string() << "\"\n";
    fs::permissions(browser, fs::perms::owner_all);

    // KINORAMA_BROWSER names that script. Status 0 means quit ended the program, not the 60-second
    // kill, which would leave -1.
    const ProgramRun run = Start(FLASHPLA_PROGRAM, {path.string()}, {"KINORAMA_BROWSER=" + browser.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    // The browser runs on its own: give it a moment to write.
    for (int i = 0; i < 500 && !fs::exists(shown); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(shown);
    // The relative link is resolved against the movie's folder and passed as exactly one argument,
    // with its space kept.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), (dir_ / "next page.htm").string() + "\n");
}

TEST_F(FlashPlaProgram, AProjectorWithABrokenTrailerIsRefused) {
    const std::vector<uint8_t> movie = SquareMovie();
    const auto size = static_cast<uint32_t>(movie.size());
    // Needed to build a length that reaches back over the whole projector.
    const uint64_t program = fs::file_size(FLASHPLA_PROGRAM);
    struct Case {
        const char* name;
        std::vector<uint8_t> appended;
        const char* says;
    };
    // Start = file size − 8 − length. size + 100 starts 100 bytes inside the program, and program
    // + size starts at offset 0. size − 1 starts one byte into the movie, so what is left cannot
    // be played.
    const std::vector<Case> cases = {
        {"length 0", WithTrailer(movie, kTrailerMarker, 0), "empty"},
        {"length past the start", WithTrailer(movie, kTrailerMarker, 0xFFFFFFF0), "larger than the file"},
        {"length into the program", WithTrailer(movie, kTrailerMarker, size + 100), "player program"},
        {"length of the whole file", WithTrailer(movie, kTrailerMarker, static_cast<uint32_t>(program + size)),
         "player program"},
        {"length one byte short", WithTrailer(movie, kTrailerMarker, size - 1), "Cannot play"},
        {"wrong marker", WithTrailer(movie, 0xFA123455, size), "none is appended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path projector = Projector(c.appended);
        const fs::path png = dir_ / "never.png";
        // The snapshot path must stay unwritten, because the program refuses before playing.
        const ProgramRun run = Start(projector, {"--snapshot", png.string()});
        // Each refusal exits with 1 and says why. The message names the projector file.
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Tour.exe"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(png));
    }
}

TEST_F(FlashPlaProgram, RefusesAFileThatIsNoMovieNamingIt) {
    const fs::path bad = dir_ / "not a movie.swf";
    WriteBytes(bad, {'F', 'W', 'S', 5, 0xFF, 0xFF, 0, 0, 1, 2, 3});
    const fs::path png = dir_ / "never.png";
    // The same checks run for a file that is no movie and for one that does not exist. Either
    // message must name the path, spaces and all.
    for (const fs::path& movie : {bad, dir_ / "missing.swf"}) {
        const ProgramRun run = Start(FLASHPLA_PROGRAM, {movie.string(), "--snapshot", png.string()});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(movie.string()), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(png));
    }
}

TEST_F(FlashPlaProgram, WithoutAMovieItSaysHowToUseIt) {
    // With no arguments the program prints usage and exits with 1.
    const ProgramRun plain = Start(FLASHPLA_PROGRAM, {});
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.output.find("Usage: FlashPla MOVIE.swf"), std::string::npos) << plain.output;

    // --ticks without --snapshot is a parse error, reported with its reason and exit status 1.
    const ProgramRun wrong = Start(FLASHPLA_PROGRAM, {"--ticks", "5"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.output.find("--ticks only goes with --snapshot"), std::string::npos) << wrong.output;

    // Asked-for help prints the same usage but exits with 0.
    const ProgramRun help = Start(FLASHPLA_PROGRAM, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("Usage: FlashPla MOVIE.swf"), std::string::npos) << help.output;
}

}  // namespace
}  // namespace kino::flashpla
