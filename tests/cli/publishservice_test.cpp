/*
 * Runs PublishToServiceCommand against a local HTTP server that records each POST body and answers
 * with a preset XML reply. SetUp points KINORAMA_SETTINGS at a temporary settings file holding the
 * service address, with the bound port and a user name. It also saves a one-scene project and a
 * password file. TearDown stops the server, joins its thread and restores the variable. Each test
 * sets answer_ before calling Run, which sends the command's two streams to temporary files and
 * copies them into out_ and err_.
 */
#include "cli/publishservice.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "model/projectfile.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "platform/appsettings.h"

namespace kino::cli {
namespace {

// Rewinds first because the command leaves the position at the end of what it wrote; reads
// 4096-byte chunks until fread returns 0.
std::string ReadAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    return text;
}

// A hosting service on 127.0.0.1 answering every request with one body, and the settings
// of the test pointing at it.
class PublishServiceCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = ::testing::TempDir();
        settingsPath_ = folder + "/publish-service-settings.ini";
        std::remove(settingsPath_.c_str());
        // An unset variable is saved as empty, and TearDown unsets the variable whenever the saved
        // value is empty.
        const char* previous = std::getenv("KINORAMA_SETTINGS");
        previousSettings_ = previous != nullptr ? previous : "";
        ::setenv("KINORAMA_SETTINGS", settingsPath_.c_str(), 1);

        // Every POST path matches; the handler runs on the server thread and overwrites body_ with
        // the latest request, then answers with whatever answer_ holds at that moment.
        server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            body_ = request.body;
            response.set_content(answer_, "text/xml");
        });
        // Binding to a free port first gives the port number, which must be known before the
        // settings can name the service address.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const platform::CAppSettings settings;
        settings.WriteText("ServiceAddress", "http://127.0.0.1:" + std::to_string(port_) +
                                                 "/VantriFlash/ProcessRequest3.asp");
        settings.WriteText("UserName", "ann");

        model::CVFBData project;
        auto scene = std::make_unique<model::CVFBFrame>();
        // The project has one scene, lasting one second.
        scene->m_duration = 1.0;
        project.AppendScene(std::move(scene));
        projectPath_ = folder + "/Show.krm";
        const auto bytes = model::WriteProjectBytes(project);
        std::ofstream(projectPath_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        passwordPath_ = folder + "/service-password";
        std::ofstream(passwordPath_) << "s3cret\n";
    }
    void TearDown() override {
        server_.stop();
        thread_.join();
        if (previousSettings_.empty())
            ::unsetenv("KINORAMA_SETTINGS");
        else
            ::setenv("KINORAMA_SETTINGS", previousSettings_.c_str(), 1);
    }

    // An empty passwordFile means no file is given, and the command has to find the password some
    // other way.
    int Run(const std::optional<std::string>& passwordFile) {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int status = PublishToServiceCommand(projectPath_, passwordFile, out, err);
        out_ = ReadAll(out);
        err_ = ReadAll(err);
        std::fclose(out);
        std::fclose(err);
        return status;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::string answer_, body_, out_, err_;
    std::string settingsPath_, previousSettings_, projectPath_, passwordPath_;
};

TEST_F(PublishServiceCommandTest, PrintsAddressTourIdAndHtmlCode) {
    answer_ =
        "<XML><VANTRIFlash><Status statusCode=\"0\"/><Publication>"
        "<PublishResult url=\"https://shows.example/p/7\" tourId=\"7\"/>"
        "<HtmlCode><embed src=\"p7.swf\"/></HtmlCode></Publication></VANTRIFlash></XML>";
    EXPECT_EQ(Run(passwordPath_), 0) << err_;
    EXPECT_EQ(out_, "https://shows.example/p/7\n7\n<embed src=\"p7.swf\"/>\n");
    // The request carries the password read from the file without its trailing newline, and the
    // project name taken from the file name: Show.krm gives Show.
    EXPECT_NE(body_.find("password=\"s3cret\""), std::string::npos);
    EXPECT_NE(body_.find("name=\"Show\""), std::string::npos);
    EXPECT_NE(err_.find("Publication Complete!"), std::string::npos);
}

TEST_F(PublishServiceCommandTest, WarnsBeforeSendingThePasswordUnencryptedAwayFromLoopback) {
    answer_ = "<XML><VANTRIFlash><Status statusCode=\"0\"/></VANTRIFlash></XML>";
    EXPECT_EQ(Run(passwordPath_), 0) << err_;
    EXPECT_EQ(err_.find("unencrypted"), std::string::npos);

    platform::CAppSettings().WriteText(
        "ServiceAddress", "http://localhost:" + std::to_string(port_) + "/VantriFlash/ProcessRequest3.asp");
    Run(passwordPath_);
    EXPECT_NE(err_.find("Warning: your password will be sent unencrypted over http to localhost."),
              std::string::npos)
        << err_;
}

TEST_F(PublishServiceCommandTest, FailuresExitNonZeroWithTheMessage) {
    answer_ = "<XML><VANTRIFlash><Status statusCode=\"17\" description=\"Bad password\"/></VANTRIFlash></XML>";
    EXPECT_EQ(Run(passwordPath_), 1);
    EXPECT_EQ(out_, "");
    EXPECT_NE(err_.find("Error Publishing.\n\nStatus Code: 17\nDescription: Bad password\n"),
              std::string::npos);

    // A password file that does not exist fails with status 1, and its path appears in the
    // message.
    EXPECT_EQ(Run(passwordPath_ + ".missing"), 1);
    EXPECT_NE(err_.find(passwordPath_ + ".missing"), std::string::npos);

    // No password file and no keyring to ask: nothing is sent.
    body_.clear();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kinorama-test-bus", 1);
    EXPECT_EQ(Run(std::nullopt), 1);
    EXPECT_NE(err_.find("--password-file"), std::string::npos);
    // body_ was cleared just above, so an empty body shows that no request reached the server.
    EXPECT_EQ(body_, "");
}

}  // namespace
}  // namespace kino::cli
