#pragma once

#include <QString>

namespace kino::app {

// The maker's web site: the setting "WebSiteAddress", or kDefaultWebSite when it is not set.
inline constexpr const char* kDefaultWebSite = "https://kinorama.example.org/";
QString WebSiteAddress();

// Opens the web site in the browser; a failed start is not reported.
void VisitWebSite();

}  // namespace kino::app
