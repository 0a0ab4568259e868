/*
 * Builds the completion text and the address shown after publishing, from the project's stored
 * status, address and HTML code.
 */
#include "publish/completetext.h"

namespace kino::publish {

namespace {

// The address up to its last period, then the extension.
std::string WithExtension(const std::string& address, const char* extension) {
    const size_t dot = address.rfind('.');
    // An address without a period keeps all of it: "site/movie" gives "site/movie.swf".
    return (dot == std::string::npos ? address : address.substr(0, dot)) + extension;
}

}  // namespace

std::string CompleteStatusText(const model::CVFBData& project) {
    const std::string& status = project.m_pubStatus;
    // No status and no HTML means nothing was published yet, so there is no text.
    if (status.empty() && project.m_pubHtml.empty()) return {};
    const std::string head = "Publication completed with the following status:\r\n\r\n";
    // Any status other than "0" counts as failure, an empty status with HTML present included,
    // which gives an empty error code.
    if (status != "0") return head + "Publication Failed!, Error Code is " + status + ".";
    std::string first = "Successful\r\n\r\n";
    const std::string& address = project.m_pubUrl;
    // An address containing "http" anywhere gets no file lines.
    if (address.find("http") == std::string::npos) {
        first += "Flash File:\r\n" + WithExtension(address, ".swf") + "\r\n";
        first += "Executable File:\r\n" + WithExtension(address, ".exe") + "\r\n";
    }
    return head + first +
           "\r\n\r\nPlease copy and paste the code below to your HTML page to display your "
           "presentation.\r\n\r\n\t" +
           project.m_pubHtml + "\r\n\r\n.";
}

std::string CompleteAddress(const model::CVFBData& project) {
    // An empty status counts as success here, so the address is returned.
    if (!project.m_pubStatus.empty() && project.m_pubStatus != "0") return {};
    return project.m_pubUrl;
}

}  // namespace kino::publish
