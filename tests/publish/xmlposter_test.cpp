/*
 * Drives CXmlPoster against local fake HTTP servers and checks what a post yields. On success it
 * gives the normalized response body and the HTTP status; on failure it gives a network code and
 * an empty response. The options set before the poster is built carry the status callback, the
 * cancel check, the timeout and the trusted certificate file. LastCode reports the outcome of the
 * latest PostXml call. The fake service records every request it received, so a test can see what
 * was sent and whether a refused connection reached the handler.
 */
#include "publish/xmlposter.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "fakeservice.h"
#include "publish/servicetexts.h"

namespace kino::publish {
namespace {

using testing::FakeService;

// A 500 answer still counts as a delivered post: PostXml succeeds and the status goes to LastCode.
TEST(PostXml, PostsTextXmlAndGivesTheAnswerInCrLfLinesWithTheHttpStatus) {
    FakeService service([](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("first\nsecond\r\nlast", "text/plain");
    });
    std::vector<std::string> states;
    CPostOptions options;
    options.status = [&](const std::string& text) { states.push_back(text); };
    CXmlPoster poster(options);
    // The stale value must be replaced, not appended to.
    std::string response = "stale";
    ASSERT_TRUE(poster.PostXml(service.Address(), "<XML/>", response));
    EXPECT_EQ(poster.LastCode(), 500);
    // Bare LF and existing CRLF both become CRLF, and the last line gains a CRLF it did not have.
    EXPECT_EQ(response, "first\r\nsecond\r\nlast\r\n");

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/VantriFlash/ProcessRequest3.asp");
    EXPECT_EQ(requests[0].contentType, "text/xml");
    EXPECT_EQ(requests[0].body, "<XML/>");

    // Each step of the exchange reports one status line, in this order, from creating the handle
    // to closing it.
    const std::vector<std::string> expected = {
        "Handle Created...",       "Resolving name...", "Name resolved!",
        "Connecting to server...", "Connected to server!", "Sending request...",
        "Request sent!",           "Waiting for response...", "Response Received!",
        "Request completed!",      "Closing connection...", "Connection closed!",
        "Handle Closing..."};
    EXPECT_EQ(states, expected);
}

TEST(PostXml, NetworkFailuresGiveTheirCodes) {
    // The flag picks how the listener drops each connection: false gives the aborted code and true
    // gives the reset code.
    testing::DroppingListener dropped(false);
    testing::DroppingListener reset(true);
    FakeService slow([](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        response.set_content("<XML/>", "text/xml");
    });
    // A closed port refuses the connection, and a name under .invalid cannot resolve.
    const struct {
        std::string address;
        int code;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/x", kCodeCannotConnect},
        {dropped.Address(), kCodeConnectionAborted},
        {reset.Address(), kCodeConnectionReset},
        {slow.Address(), kCodeTimedOut},
        {"http://no-such-host.invalid/VantriFlash/ProcessRequest3.asp", kCodeNameNotResolved},
        // Neither http nor https: refused before any connection.
        {"ftp://127.0.0.1/VantriFlash/ProcessRequest3.asp", kCodeUnrecognizedScheme},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        CPostOptions options;
        // The slow server waits 3000 ms, six times this limit, so its case yields the timed-out
        // code.
        options.timeoutMs = 500;
        CXmlPoster poster(options);
        std::string response;
        EXPECT_FALSE(poster.PostXml(c.address, std::string(200000, 'x'), response));
        EXPECT_EQ(poster.LastCode(), c.code);
        // Every failure must also leave the response empty.
        EXPECT_EQ(response, "");
    }
}

TEST(PostXml, CancelAbortsTheRequest) {
    FakeService slow([](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        response.set_content("<XML/>", "text/xml");
    });
    CPostOptions options;
    bool waiting = false;
    // The cancel check turns true only once the poster reports that it is waiting for the
    // response, so the abort happens mid-request.
    options.status = [&](const std::string& text) { waiting |= text == "Waiting for response..."; };
    options.cancelled = [&] { return waiting; };
    CXmlPoster poster(options);
    std::string response;
    EXPECT_FALSE(poster.PostXml(slow.Address(), "<XML/>", response));
    // A cancel reports the same code as a connection that the server dropped.
    EXPECT_EQ(poster.LastCode(), kCodeConnectionAborted);
}

TEST(PostXml, HttpsVerifiesTheServerCertificate) {
    const auto certificate = testing::MakeTestCertificate(::testing::TempDir());
    FakeService service(
        [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("echo " + request.body, "text/plain");
        },
        &certificate);
    std::string response;
    CPostOptions trusted;
    // Trusting the test's own certificate file lets the poster accept the self-made server.
    trusted.caFile = certificate.certFile;
    CXmlPoster poster(trusted);
    ASSERT_TRUE(poster.PostXml(service.Address(), "<XML/>", response));
    EXPECT_EQ(poster.LastCode(), 200);
    // The echoed body comes back with a CRLF ending added.
    EXPECT_EQ(response, "echo <XML/>\r\n");

    // Without the test's certificate among the trusted ones the server is refused.
    CXmlPoster untrusted;
    // A poster built with default options does not trust the test certificate, so this post fails.
    EXPECT_FALSE(untrusted.PostXml(service.Address(), "<XML/>", response));
    // The verification failure has no text of its own and shows the fallback message of code 0.
    EXPECT_EQ(NetworkErrorText(untrusted.LastCode()), NetworkErrorText(0));
    // The count stays at one, so the refused connection never reached the handler.
    EXPECT_EQ(service.Requests().size(), 1u);
}

}  // namespace
}  // namespace kino::publish
