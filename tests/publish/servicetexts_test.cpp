/*
 * Checks the user-facing texts the publish service code builds: HTTP status messages picked by
 * exact code or by range, network messages picked by code with one shared fallback, and the
 * mapping from a curl result plus an errno onto those network codes. It also checks the
 * sending-time estimate and the password warning for publish addresses. Each test calls free
 * functions with fixed inputs, so the tests share no state and their order does not matter.
 */
#include "publish/servicetexts.h"

#include <gtest/gtest.h>

#include "publish/xmlposter.h"

namespace kino::publish {
namespace {

TEST(ServiceTexts, HttpErrorText) {
    // Only 404 and 405 have texts of their own, and the rest fall into ranges. 499, 599 and 600
    // sit on the range edges, so a shifted boundary shows up as a wrong text.
    const std::pair<int, const char*> cases[] = {
        {404, "404 Error: Publication Page Could Not Be Found"},
        {405, "405 Error: Server does not support method"},
        {400, "400 Error: Request Error"},
        {499, "499 Error: Request Error"},
        {500, "500 Error: Server Error"},
        {599, "599 Error: Server Error"},
        {600, "600 Error: Unknown Error"},
    };
    // The code is streamed into the failure message so that a mismatch names its case.
    for (const auto& [code, text] : cases) EXPECT_EQ(HttpErrorText(code), text) << code;
}

TEST(ServiceTexts, NetworkMessagesByCode) {
    EXPECT_EQ(NetworkErrorText(12002),
              "Error: The Request has timed out.\n\nThe file size may be too large to publish on "
              "this connection.");
    EXPECT_EQ(NetworkErrorText(12029),
              "Error: Could not connect to server\n\nPlease verify the computer is properly "
              "connected to the Internet.");
    EXPECT_EQ(NetworkErrorText(12031),
              "Error: Internet Connection Reset\n\nPlease try the publication again.");
    // Code 0 has no text of its own, so its result serves as the fallback that the later checks
    // compare against.
    const std::string unknown = NetworkErrorText(0);
    EXPECT_EQ(unknown.rfind("An unknown error has occurred during publication", 0), 0u);
    // 12006 also falls through to the fallback, while each code in the loop below must have a text
    // of its own.
    EXPECT_EQ(NetworkErrorText(12006), unknown);
    for (int code : {12002, 12007, 12028, 12029, 12030, 12031})
        EXPECT_NE(NetworkErrorText(code), unknown) << code;
}

TEST(ServiceTexts, CurlFailuresMapOntoNetworkCodes) {
    EXPECT_EQ(NetworkCodeFor(CURLE_OPERATION_TIMEDOUT, 0), kCodeTimedOut);
    EXPECT_EQ(NetworkCodeFor(CURLE_COULDNT_RESOLVE_HOST, 0), kCodeNameNotResolved);
    // Some cases also pass an errno. The receive error with ECONNRESET and the send error with
    // EPIPE both land on the reset code.
    EXPECT_EQ(NetworkCodeFor(CURLE_COULDNT_CONNECT, ECONNREFUSED), kCodeCannotConnect);
    EXPECT_EQ(NetworkCodeFor(CURLE_ABORTED_BY_CALLBACK, 0), kCodeConnectionAborted);
    // An empty reply counts as an aborted connection, the same code that a callback abort gets.
    EXPECT_EQ(NetworkCodeFor(CURLE_GOT_NOTHING, 0), kCodeConnectionAborted);
    EXPECT_EQ(NetworkCodeFor(CURLE_RECV_ERROR, ECONNRESET), kCodeConnectionReset);
    EXPECT_EQ(NetworkCodeFor(CURLE_SEND_ERROR, EPIPE), kCodeConnectionReset);
    // A failed certificate check gives 0, which NetworkErrorText shows as the fallback message;
    // the HTTPS poster test relies on this.
    EXPECT_EQ(NetworkCodeFor(CURLE_PEER_FAILED_VERIFICATION, 0), 0);
}

// The expected estimates read 30 and 103 seconds. 90061 seconds splits into 25 hours, 1 minute and
// 1 second.
TEST(ServiceTexts, SendingStatusShowsBothEstimates) {
    // 280000 bytes: 20 + 10 s on DSL, 93 + 10 s on a modem.
    EXPECT_EQ(SendingStatusText(280000),
              "Sending data...    Est Time: 00:00:30 (DSL)      00:01:43 (56k)");
    // Zero bytes gives zero on both estimates, so the fixed seconds added to a real send are not
    // added to an empty one.
    EXPECT_EQ(SendingStatusText(0), "Sending data...    Est Time: 00:00:00 (DSL)      00:00:00 (56k)");
    // A day and more is told in hours, not folded back to a small time.
    EXPECT_EQ(TimeSpanText(90061), "25:01:01");
}

// A warning is any non-empty string, and the empty string means no warning.
TEST(ServiceTexts, PasswordWarningOnlyForPlainHttpAwayFromLoopback) {
    EXPECT_NE(PasswordWarning("http://publish.example.com/VantriFlash/ProcessRequest3.asp"), "");
    // The scheme matches in any letter case, and a user name or a port next to the host does not
    // hide it.
    EXPECT_NE(PasswordWarning("HTTP://user@Example.com:8080/x"), "");
    // A host that only begins with the loopback address is still a remote host, so it gets the
    // warning.
    EXPECT_NE(PasswordWarning("http://127.0.0.1.evil.example/x"), "");
    // The exact loopback host is exempt, even with a port.
    EXPECT_EQ(PasswordWarning("http://127.0.0.1:8080/VantriFlash/ProcessRequest3.asp"), "");
    EXPECT_EQ(PasswordWarning("https://publish.example.com/x"), "");
    // AddressHost drops the user part, the port and everything from the path on, and lowercases
    // the name.
    EXPECT_EQ(AddressHost("http://user:pw@Example.com:81/a?b"), "example.com");
}

}  // namespace
}  // namespace kino::publish
