/*
 * Checks that the launcher turns a page on disk into a loopback web address served from that
 * page's folder, passes web addresses through unchanged, and reports failures. Each test builds a
 * launcher around the fixture's recording opener, so opened_ holds every address given to the
 * browser, in order. libcurl then fetches those addresses to prove that a server really answers.
 * SetUp makes a fresh temporary folder with two tour folders, one with a space in its name and one
 * with two periods, and each holds a page whose title is the folder name.
 */
#include "publish/presentationlauncher.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kino::publish {
namespace {

namespace fs = std::filesystem;

// libcurl write callback: it appends each received chunk to the std::string given as
// CURLOPT_WRITEDATA and returns the full byte count, because returning less makes libcurl abort
// the transfer.
size_t Append(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The body of a GET, or "failed" when the address gives no success.
std::string Fetch(const std::string& url) {
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // FAILONERROR turns an HTTP status of 400 or above into an error, so a 404 gives "failed"
    // instead of the error page's body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // The ten-second limit keeps a server that never answers from hanging the test.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return code == CURLE_OK ? body : "failed";
}

std::string PortOf(const std::string& url) {
    const size_t colon = url.find(':', 7);
    return url.substr(colon + 1, url.find('/', colon) - colon - 1);
}

class PresentationLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kinorama-launch-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so the pattern is passed as a writable buffer
        // through data(). A null result means no folder was made, and the test stops.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        for (const char* tour : {"Tour One", "Tour.final"}) {
            fs::create_directories(dir_ / tour);
            std::ofstream(dir_ / tour / (std::string(tour) + ".htm")) << "<title>" << tour << "</title>";
        }
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Opener that records each address and answers with succeed without starting any browser;
    // false simulates a browser that cannot start.
    CPresentationLauncher::Opener Recorder(bool succeed = true) {
        return [this, succeed](const std::string& address) {
            opened_.push_back(address);
            return succeed;
        };
    }

    fs::path dir_;
    std::vector<std::string> opened_;
};

// A page on disk reaches the browser through the server of its folder; the same folder
// keeps its server, another folder gets one of its own, and both keep serving.
TEST_F(PresentationLauncherTest, APageOnDiskIsOpenedThroughTheServerOfItsFolder) {
    CPresentationLauncher launcher(Recorder());
    const std::string first = (dir_ / "Tour One" / "Tour One.htm").string();
    ASSERT_TRUE(launcher.Launch(first));
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].rfind("http://127.0.0.1:", 0), 0u) << opened_[0];
    // The path part is percent-encoded: the space in the page name becomes %20.
    EXPECT_EQ(opened_[0].substr(opened_[0].find('/', 7)), "/Tour%20One.htm");
    EXPECT_EQ(Fetch(opened_[0]), "<title>Tour One</title>");

    // Launching the same page again must reuse the first server, so the whole address, port
    // included, is identical.
    ASSERT_TRUE(launcher.Launch(first));
    EXPECT_EQ(opened_.at(1), opened_[0]);

    ASSERT_TRUE(launcher.Launch((dir_ / "Tour.final" / "Tour.final.htm").string()));
    // A page in another folder gets a distinct port, and the first server must still answer
    // afterwards.
    EXPECT_NE(PortOf(opened_.at(2)), PortOf(opened_[0]));
    EXPECT_EQ(Fetch(opened_[2]), "<title>Tour.final</title>");
    EXPECT_EQ(Fetch(opened_[0]), "<title>Tour One</title>");
}

TEST_F(PresentationLauncherTest, WebAddressesGoAsTheyAreAndAnEmptyOneDoesNothing) {
    CPresentationLauncher launcher(Recorder());
    // An empty address counts as success but never calls the opener.
    EXPECT_TRUE(launcher.Launch(""));
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(launcher.Launch("http://tours.example/play?id=7"));
    EXPECT_TRUE(launcher.Launch("https://tours.example/play?id=8"));
    EXPECT_EQ(opened_, (std::vector<std::string>{"http://tours.example/play?id=7",
                                                 "https://tours.example/play?id=8"}));
}

TEST_F(PresentationLauncherTest, FailuresAreToldAndNothingIsOpenedForAFolderThatIsGone) {
    CPresentationLauncher launcher(Recorder());
    std::string error;
    // When the page's folder does not exist, Launch fails with an error text and the opener is
    // never called.
    EXPECT_FALSE(launcher.Launch((dir_ / "Gone" / "Gone.htm").string(), &error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
    EXPECT_TRUE(opened_.empty());

    // When the opener itself reports failure, Launch returns false and gives the browser message.
    CPresentationLauncher refusing(Recorder(false));
    error.clear();
    EXPECT_FALSE(refusing.Launch((dir_ / "Tour One" / "Tour One.htm").string(), &error));
    EXPECT_NE(error.find("the web browser could not be started"), std::string::npos) << error;
}

}  // namespace
}  // namespace kino::publish
