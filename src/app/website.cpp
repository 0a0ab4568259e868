/*
 * Reads the web site address from the settings, falls back to the built-in default when it is
 * unset, and opens it in the browser.
 */
#include "app/website.h"

#include "platform/appsettings.h"
#include "platform/browser.h"

namespace kino::app {

QString WebSiteAddress() {
    const std::string stored = platform::CAppSettings().ReadText("WebSiteAddress");
    return QString::fromStdString(stored.empty() ? std::string(kDefaultWebSite) : stored);
}

void VisitWebSite() {
    const QString address = WebSiteAddress();
    if (!address.isEmpty()) platform::OpenInBrowser(address.toStdString());
}

}  // namespace kino::app
