#pragma once

#include <string>

namespace kino::flashpla {

// GetURLs taken from one tick of a movie (or from its loading) at most: a script that
// calls it in a loop must not start a browser for each call.
inline constexpr int kMaxRequestsPerTick = 8;

// What the stand-alone player does with a movie's GetURL.
struct UrlRequest {
    enum class Kind {
        Ignore,       // nothing to show
        OpenBrowser,  // show address in the web browser
        Quit,         // fscommand("quit")
        FullScreen,   // fscommand("fullscreen", "true" or "false")
    };
    Kind kind = Kind::Ignore;
    std::string address;  // for OpenBrowser
    bool on = false;      // for FullScreen
};

// The request of a GetURL of url into target, by a movie that came from baseFolder.
// fscommand calls ("FSCommand:" addresses) drive the player itself; scripts
// ("javascript:") and loading a movie into a level ("_level" targets) are not offered by
// a player without a browser page around it. An address with a scheme opens as it is;
// any other is a file beside the movie.
UrlRequest InterpretGetUrl(const std::string& url, const std::string& target,
                           const std::string& baseFolder);

}  // namespace kino::flashpla
