// What the player does with a movie's GetURL.

#include <gtest/gtest.h>

#include "flashpla/urlrequest.h"

namespace kino::flashpla {
namespace {

using Kind = UrlRequest::Kind;

// Each case runs InterpretGetUrl with a url, a target and a base folder.
TEST(UrlRequest, AddressesOpenInTheBrowserAndCommandsDriveThePlayer) {
    struct Case {
        std::string url;
        std::string target;
        Kind kind;
        std::string address;
        bool on;
    };
    // Relative addresses are joined to this folder.
    const std::string base = "/home/ann/show";
    // Addresses with a scheme, or absolute paths, pass unchanged whatever the target. A one-letter
    // prefix before a colon is not taken as a scheme. The FSCommand prefix and "quit" ignore case,
    // and fullscreen's target "true" or "false" sets on. Other commands, javascript:, a _level
    // target and an empty url are ignored.
    const std::vector<Case> cases = {
        {"http://www.example.com/", "_blank", Kind::OpenBrowser, "http://www.example.com/", false},
        {"mailto:ann@example.com", "", Kind::OpenBrowser, "mailto:ann@example.com", false},
        {"file:///tmp/a.htm", "", Kind::OpenBrowser, "file:///tmp/a.htm", false},
        {"next.htm", "_self", Kind::OpenBrowser, "/home/ann/show/next.htm", false},
        {"pages/next.htm", "", Kind::OpenBrowser, "/home/ann/show/pages/next.htm", false},
        {"/srv/page.htm", "", Kind::OpenBrowser, "/srv/page.htm", false},
        {"a:b.htm", "", Kind::OpenBrowser, "/home/ann/show/a:b.htm", false},  // one letter: no scheme
        {"FSCommand:quit", "", Kind::Quit, "", false},
        {"fscommand:QUIT", "", Kind::Quit, "", false},
        {"FSCommand:fullscreen", "true", Kind::FullScreen, "", true},
        {"FSCommand:fullscreen", "false", Kind::FullScreen, "", false},
        {"FSCommand:exec", "calc", Kind::Ignore, "", false},
        {"javascript:alert(1)", "", Kind::Ignore, "", false},
        {"other.swf", "_level1", Kind::Ignore, "", false},
        {"", "_blank", Kind::Ignore, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " into " + c.target);
        const UrlRequest request = InterpretGetUrl(c.url, c.target, base);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.address, c.address);
        EXPECT_EQ(request.on, c.on);
    }
}

// With no base folder a relative address is left as given. A base of "/" gives "/next.htm", not a
// doubled slash.
TEST(UrlRequest, WithoutAFolderARelativeAddressIsLeftAsItIs) {
    EXPECT_EQ(InterpretGetUrl("next.htm", "", "").address, "next.htm");
    EXPECT_EQ(InterpretGetUrl("next.htm", "", "/").address, "/next.htm");
}

}  // namespace
}  // namespace kino::flashpla
