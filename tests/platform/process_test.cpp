/*
 * Tests RunProgram, FindProgramIn, FindProgram and ProgramFolder by running /bin/sh scripts and
 * checking exit codes, files the scripts write, and the paths found. Each test gets a scratch
 * folder named from the process id and the test name. SetUp empties it and TearDown deletes it, so
 * parallel runs and leftovers from an aborted run do not clash. The child's own output is not
 * captured, so scripts leave their evidence in files in that folder.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"

namespace kino::platform {
namespace {

namespace fs = std::filesystem;

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("kino-process-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything an earlier aborted run with the same pid and test name left behind.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    // A file with the given mode; folders on the way are made.
    std::string MakeFile(const std::string& name, mode_t mode) const {
        const fs::path path = m_dir / name;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before chmod sets its mode.
        std::ofstream(path) << "#!/bin/sh\nexit 0\n";
        ::chmod(path.c_str(), mode);
        return path.string();
    }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_dir;
};

TEST_F(ProcessTest, GivesTheExitStatusOrTheSignalThatEndedTheChild) {
    EXPECT_EQ(RunProgram("/bin/sh", {"-c", "exit 0"}), 0);
    EXPECT_EQ(RunProgram("/bin/sh", {"-c", "exit 7"}), 7);
    // A child ended by a signal reports 128 plus the signal number, so SIGTERM (15) gives 143.
    EXPECT_EQ(RunProgram("/bin/sh", {"-c", "kill -TERM $$"}), 128 + 15);
}

TEST_F(ProcessTest, TheChildDoesNotInheritTheCallersBlockedOrIgnoredSignals) {
    sigset_t term, previous;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    // The parent blocks SIGTERM and ignores SIGPIPE. Each child must still die from the signal it
    // sends itself, so RunProgram has to give the child default signal handling.
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &term, &previous), 0);
    const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
    const auto blocked = RunProgram("/bin/sh", {"-c", "kill -TERM $$; exit 0"});
    const auto ignored = RunProgram("/bin/sh", {"-c", "kill -PIPE $$; exit 0"});
    // Mask and handler are put back before the checks, so later tests run with the original
    // settings whatever the outcome.
    std::signal(SIGPIPE, oldPipe);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    EXPECT_EQ(blocked, 128 + SIGTERM);
    EXPECT_EQ(ignored, 128 + SIGPIPE);
}

TEST_F(ProcessTest, PassesEveryArgumentAsItIsWithoutAShell) {
    // The child prints its arguments one a line: quotes, spaces, variables and
    // separators must arrive untouched.
    const std::string out = Path("args.txt");
    const std::vector<std::string> args{"a b", "\"quoted\"", "$HOME", ";", "", "*"};
    // With sh -c, the first argument after the script becomes $0, so out names the output file and
    // the rest become "$@".
    std::vector<std::string> argv{"-c", "printf '%s\\n' \"$@\" > \"$0\"", out};
    argv.insert(argv.end(), args.begin(), args.end());
    ASSERT_EQ(RunProgram("/bin/sh", argv), 0);
    // The empty argument arrives as an empty line, and $HOME and * stay literal because nothing
    // expands them before the script runs.
    EXPECT_EQ(ReadText(out), "a b\n\"quoted\"\n$HOME\n;\n\n*\n");
}

TEST_F(ProcessTest, ASilentChildReadsNothingAndWritesNowhere) {
    // stdin is /dev/null, so read meets the end at once; stdout and stderr lead nowhere.
    const std::string out = Path("read.txt");
    ASSERT_EQ(RunProgram("/bin/sh",
                         {"-c", "if read line; then echo got > \"$0\"; else echo end > \"$0\"; fi; "
                                "echo noise; echo noise >&2",
                          out}),
              0);
    EXPECT_EQ(ReadText(out), "end\n");
}

TEST_F(ProcessTest, AProgramThatCannotStartGivesNothing) {
    // A missing file, a file without execute permission, a folder and an unknown bare name each
    // give no value rather than an exit code.
    EXPECT_FALSE(RunProgram(Path("missing"), {}).has_value());
    EXPECT_FALSE(RunProgram(MakeFile("plain", 0644), {}).has_value());
    EXPECT_FALSE(RunProgram(m_dir.string(), {}).has_value());
    // Not looked up on PATH: a bare name is a path relative to the current folder.
    EXPECT_FALSE(RunProgram("sh-that-does-not-exist", {}).has_value());
}

TEST_F(ProcessTest, ThreadsWaitEachForItsOwnChild) {
    // The child that ends first must not be reaped by a thread waiting for another.
    std::vector<std::optional<int>> results(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&results, i] {
            // Thread i sleeps 0.3, 0.2, 0.1 and 0.0 seconds, so the children end in reverse order
            // of start. A wait for any child would hand one thread another child's exit code 10+i.
            const std::string script = "sleep 0." + std::to_string(3 - i) + "; exit " + std::to_string(10 + i);
            results[static_cast<size_t>(i)] = RunProgram("/bin/sh", {"-c", script});
        });
    }
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(results[static_cast<size_t>(i)], 10 + i);
}

TEST_F(ProcessTest, FindsAProgramBesideTheRunningOneFirstThenOnTheSearchPath) {
    const std::string beside = MakeFile("app/tool", 0755);
    const std::string first = MakeFile("bin1/tool", 0755);
    MakeFile("bin2/tool", 0755);
    MakeFile("bin1/plain", 0644);
    const std::string executable = MakeFile("bin2/plain", 0755);
    fs::create_directories(m_dir / "bin1" / "folder");
    const std::string folderAlso = MakeFile("bin2/folder", 0755);
    const std::string path = Path("bin1") + ":" + Path("bin2");

    // The cases cover: the program's folder with and without a trailing slash; no folder; a
    // missing folder plus an empty path entry; a non-executable file and a folder skipped for the
    // next entry; no match; an empty path; and an empty name.
    const struct {
        const char* name;
        std::string folder;
        std::string path;
        std::string expected;
    } cases[] = {
        {"tool", Path("app"), path, beside},
        {"tool", Path("app") + "/", path, beside},
        {"tool", "", path, first},
        {"tool", Path("bin3"), Path("bin3") + "::" + path, first},
        {"plain", Path("app"), path, executable},   // not executable in bin1
        {"folder", Path("app"), path, folderAlso},  // a folder in bin1
        {"nothing", Path("app"), path, ""},
        {"tool", Path("app2"), "", ""},
        {"", Path("app"), path, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.folder + " then " + c.path);
        EXPECT_EQ(FindProgramIn(c.name, c.folder, c.path), c.expected);
    }
    // A name with a folder in it is its own path.
    EXPECT_EQ(FindProgramIn(first, Path("app"), path), first);
    // The file in bin1 is not executable, so a name with a folder gives nothing instead of falling
    // back to the search.
    EXPECT_EQ(FindProgramIn(Path("bin1/plain"), Path("app"), path), "");
}

TEST_F(ProcessTest, TheRunningProgramIsFoundInItsFolder) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_regular_file(folder + "/platform_tests")) << folder;
    const std::string sh = FindProgram("sh");
    EXPECT_TRUE(sh.ends_with("/sh")) << sh;
    // The folder of the running program is searched before PATH, so the test binary's own name
    // resolves there.
    EXPECT_EQ(FindProgram("platform_tests"), folder + "/platform_tests");
}

}  // namespace
}  // namespace kino::platform
