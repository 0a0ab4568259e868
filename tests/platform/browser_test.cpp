// The browser helper: which command shows an address, and that the address reaches it as
// one argument, untouched by any shell, without the caller waiting.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/browser.h"
#include "platform/process.h"

namespace kino::platform {
namespace {

namespace fs = std::filesystem;

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kino-browser-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ::unsetenv("KINORAMA_BROWSER");
        fs::remove_all(dir_);
    }

    // A browser that writes its arguments, one a line, into shown.txt beside it once it
    // has waited a moment.
    std::string FakeBrowser(const std::string& delay = "0") const {
        const fs::path path = dir_ / "browser";
        std::ofstream(path) << "#!/bin/sh\nsleep " << delay << "\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                            << (dir_ / "shown.tmp").string() << "\"\nmv \"" << (dir_ / "shown.tmp").string()
                            << "\" \"" << (dir_ / "shown.txt").string() << "\"\n";
        ::chmod(path.c_str(), 0755);
        return path.string();
    }
    // What the fake browser was shown, once it has written it (empty after 20 s).
    std::string Shown() const {
        const fs::path shown = dir_ / "shown.txt";
        for (int i = 0; i < 1000 && !fs::exists(shown); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(shown);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

TEST_F(BrowserTest, TheBrowserIsTheNamedCommandOrXdgOpen) {
    const std::string browser = FakeBrowser();
    const auto named = BrowserCommandFor("http://example.com/", browser.c_str());
    ASSERT_TRUE(named);
    EXPECT_EQ(named->program, browser);
    EXPECT_EQ(named->args, std::vector<std::string>{"http://example.com/"});

    // Unset and empty both mean xdg-open, wherever the search path has it.
    for (const char* variable : {static_cast<const char*>(nullptr), ""}) {
        const auto fallback = BrowserCommandFor("/tmp/page.htm", variable);
        const std::string xdgOpen = FindProgram("xdg-open");
        if (xdgOpen.empty()) {
            EXPECT_FALSE(fallback);
        } else {
            ASSERT_TRUE(fallback);
            EXPECT_EQ(fallback->program, xdgOpen);
        }
    }
}

TEST_F(BrowserTest, NothingIsStartedForAnEmptyAddressAnOptionOrAMissingBrowser) {
    const std::string browser = FakeBrowser();
    EXPECT_FALSE(BrowserCommandFor("", browser.c_str()));
    EXPECT_FALSE(BrowserCommandFor("--help", browser.c_str()));
    EXPECT_FALSE(BrowserCommandFor("http://example.com/", (dir_ / "no-browser").c_str()));
    EXPECT_FALSE(BrowserCommandFor("http://example.com/", "kino-no-such-browser"));

    ::setenv("KINORAMA_BROWSER", browser.c_str(), 1);
    EXPECT_FALSE(OpenInBrowser(""));
    ::setenv("KINORAMA_BROWSER", (dir_ / "no-browser").c_str(), 1);
    EXPECT_FALSE(OpenInBrowser("http://example.com/"));
}

TEST_F(BrowserTest, TheAddressReachesTheBrowserAsItIsWithoutWaitingForIt) {
    ::setenv("KINORAMA_BROWSER", FakeBrowser("1").c_str(), 1);
    const std::string address = "/tmp/My Show/it's \"$(touch pwned)\" `id`; & page.htm";
    ASSERT_TRUE(OpenInBrowser(address));
    // The browser sleeps a second before it writes: the caller is back before that.
    EXPECT_FALSE(fs::exists(dir_ / "shown.txt"));
    EXPECT_EQ(Shown(), address + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
}

}  // namespace
}  // namespace kino::platform
