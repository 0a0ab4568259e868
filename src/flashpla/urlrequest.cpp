/*
 * Turns a movie's GetURL into what the stand-alone player does. fscommand addresses become quit or
 * full-screen requests, script addresses and level targets are ignored, and any other non-empty
 * address goes to the browser. An address with no scheme and no leading slash is joined onto the
 * movie's folder. Prefixes and commands are matched without regard to letter case.
 */
#include "flashpla/urlrequest.h"

#include <cctype>
#include <string_view>

namespace kino::flashpla {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

// A scheme: a letter, then letters, digits, '+', '-' or '.', then ':'. One letter alone
// is not taken for a scheme.
bool HasScheme(std::string_view url) {
    if (url.empty() || std::isalpha(static_cast<unsigned char>(url[0])) == 0) return false;
    for (size_t i = 1; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // A colon after a single letter, as in a drive letter such as C:, is not taken for a
        // scheme.
        if (c == ':') return i > 1;
        if (std::isalnum(c) == 0 && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

}  // namespace

UrlRequest InterpretGetUrl(const std::string& url, const std::string& target,
                           const std::string& baseFolder) {
    constexpr std::string_view kFsCommand = "FSCommand:";
    UrlRequest request;
    if (StartsWithNoCase(url, kFsCommand)) {
        const std::string_view command = std::string_view(url).substr(kFsCommand.size());
        if (EqualsNoCase(command, "quit")) {
            request.kind = UrlRequest::Kind::Quit;
        } else if (EqualsNoCase(command, "fullscreen")) {
            request.kind = UrlRequest::Kind::FullScreen;
            // Any target other than true, in any case, turns full screen off.
            request.on = EqualsNoCase(target, "true");
        }
        // Any other FSCommand name yields Ignore.
        return request;
    }
    if (url.empty() || StartsWithNoCase(url, "javascript:") || StartsWithNoCase(target, "_level"))
        return request;
    request.kind = UrlRequest::Kind::OpenBrowser;
    // url is not empty here, so front() has a character to read.
    if (HasScheme(url) || url.front() == '/' || baseFolder.empty()) {
        request.address = url;
    } else {
        request.address = baseFolder;
        // Example: folder /movies and url clip.html give /movies/clip.html; a folder already
        // ending in a slash gets no second one.
        if (request.address.back() != '/') request.address += '/';
        request.address += url;
    }
    return request;
}

}  // namespace kino::flashpla
