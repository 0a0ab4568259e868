// kinostart, the built program: it starts the KRM3 beside it or on PATH without passing
// on its own arguments, does not wait for it, and ends silently when there is none.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/process.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteExecutable(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all);
}

// A folder of its own with a copy of kinostart in bin/ and room for stand-in editors. A
// stand-in records its arguments, then stays until the test releases it (at most 10 s).
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kinostart-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "path");
        fs::copy_file(KINOSTART_PROGRAM, root_ / "bin" / "kinostart");
        fs::permissions(root_ / "bin" / "kinostart", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        savedPath_ = path != nullptr ? std::optional<std::string>(path) : std::nullopt;
    }
    void TearDown() override {
        std::ofstream(root_ / "release").put('\n');
        if (savedPath_)
            ::setenv("PATH", savedPath_->c_str(), 1);
        else
            ::unsetenv("PATH");
        // A stand-in still running is let go; give it a moment before removing its folder.
        for (int i = 0; i < 50 && fs::exists(root_ / "started") && !fs::exists(root_ / "done"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        fs::remove_all(root_);
    }

    void PlaceEditor(const fs::path& folder) {
        const std::string root = root_.string();
        WriteExecutable(folder / "KRM3",
                        "#!/bin/sh\n"
                        "{ echo \"$0\"; echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" +
                            root + "/started.tmp'\n"
                            "mv '" + root + "/started.tmp' '" + root + "/started'\n"
                            "i=0\n"
                            "while [ ! -e '" + root + "/release' ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
                            "touch '" + root + "/done'\n");
    }

    // Runs kinostart with the given arguments and PATH; its exit status.
    std::optional<int> Launch(const std::string& path) {
        ::setenv("PATH", path.c_str(), 1);
        return kino::platform::RunProgram((root_ / "bin" / "kinostart").string(),
                                          {"project.krm", "--open", "two words"});
    }

    bool WaitForStart() {
        for (int i = 0; i < 200 && !fs::exists(root_ / "started"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return fs::exists(root_ / "started");
    }

    fs::path root_;
    std::optional<std::string> savedPath_;
};

TEST_F(LauncherTest, StartsTheEditorBesideItWithoutArgumentsAndDoesNotWait) {
    PlaceEditor(root_ / "bin");
    PlaceEditor(root_ / "path");  // on PATH too, but the one beside the launcher comes first
    EXPECT_EQ(Launch((root_ / "path").string() + ":/usr/bin:/bin"), 0);
    ASSERT_TRUE(WaitForStart());
    EXPECT_EQ(ReadFile(root_ / "started"), (root_ / "bin" / "KRM3").string() + "\n0\n");
    // kinostart has ended while the editor still runs.
    EXPECT_FALSE(fs::exists(root_ / "done"));
}

TEST_F(LauncherTest, FindsTheEditorOnPathWhenNoneIsBesideIt) {
    PlaceEditor(root_ / "path");
    EXPECT_EQ(Launch("/nonexistent:" + (root_ / "path").string() + ":/usr/bin:/bin"), 0);
    ASSERT_TRUE(WaitForStart());
    EXPECT_EQ(ReadFile(root_ / "started"), (root_ / "path" / "KRM3").string() + "\n0\n");
}

TEST_F(LauncherTest, EndsSilentlyWithoutAnEditor) {
    const fs::path out = root_ / "output";
    ::setenv("PATH", (root_ / "path").string().c_str(), 1);
    const std::string command = "'" + (root_ / "bin" / "kinostart").string() + "' project.krm > '" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(out), "");
    EXPECT_FALSE(fs::exists(root_ / "started"));
}

}  // namespace
