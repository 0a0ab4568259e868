/*
 * Turns network codes, HTTP statuses and upload sizes into the texts the user sees, and reads the
 * scheme and host of an address to decide whether to warn that the password travels unencrypted.
 * The address helpers do plain string splitting on "://" with no full URL parsing. PasswordWarning
 * relies on AddressScheme and AddressHost and returns empty whenever no warning applies.
 */
#include "publish/servicetexts.h"

#include <cctype>
#include <cstdio>

namespace kino::publish {

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char keeps tolower defined for bytes above 127, which a signed char
    // would pass as negative.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string NetworkErrorText(int code) {
    switch (code) {
        case kCodeTimedOut:
            return "Error: The Request has timed out.\n\nThe file size may be too large to publish "
                   "on this connection.";
        case kCodeNameNotResolved:
            return "Error: Server name not resolved.\n\nPlease verify the computer is properly "
                   "connected to the Internet\n and then try the publication again.  Contact "
                   "Vantri if this problem persists.";
        case kCodeItemNotFound:
            return "Error: Request item not found.\n\nPlease try the publication again.  Contact "
                   "Vantri if this problem persists.";
        case kCodeCannotConnect:
            return "Error: Could not connect to server\n\nPlease verify the computer is properly "
                   "connected to the Internet.";
        case kCodeConnectionAborted:
            return "Error: Internet Connection Aborted\n\nPlease try the publication again.";
        case kCodeConnectionReset:
            return "Error: Internet Connection Reset\n\nPlease try the publication again.";
        // Unlisted codes land here, among them 0 and kCodeUnrecognizedScheme.
        default:
            return "An unknown error has occurred during publication, please make sure your "
                   "system is connected to the internet and try again.  If the problem persist, "
                   "please contact the VANTRI Support Team for further instructions.";
    }
}

std::string HttpErrorText(int code) {
    if (code == 404) return "404 Error: Publication Page Could Not Be Found";
    if (code == 405) return "405 Error: Server does not support method";
    // Codes other than 404 and 405 are named by range: 403 gives "403 Error: Request Error", 503
    // gives "503 Error: Server Error", 302 gives "302 Error: Unknown Error".
    const char* what = code >= 400 && code <= 499   ? "Error: Request Error"
                       : code >= 500 && code <= 599 ? "Error: Server Error"
                                                    : "Error: Unknown Error";
    return std::to_string(code) + " " + what;
}

std::string TimeSpanText(size_t seconds) {
    char text[48];
    // E.g. 3725 seconds gives "01:02:05"; 90000 gives "25:00:00", since hours are not wrapped.
    std::snprintf(text, sizeof text, "%02zu:%02zu:%02zu", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::string SendingStatusText(size_t bodyBytes) {
    // Integer division truncates each term. For 1,400,000 bytes, fast is 100 + 52 = 152 s
    // ("00:02:32") and slow is 466 + 52 = 518 s ("00:08:38"); any body under 3000 bytes shows
    // "00:00:00" for both.
    const size_t fast = bodyBytes / 14000 + bodyBytes / 26666;
    const size_t slow = bodyBytes / 3000 + bodyBytes / 26666;
    return "Sending data...    Est Time: " + TimeSpanText(fast) + " (DSL)      " +
           TimeSpanText(slow) + " (56k)";
}

std::string AddressScheme(const std::string& address) {
    const size_t colon = address.find("://");
    return colon == std::string::npos ? std::string() : Lower(address.substr(0, colon));
}

std::string AddressHost(const std::string& address) {
    const size_t colon = address.find("://");
    if (colon == std::string::npos) return {};
    std::string rest = address.substr(colon + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    // A bracketed IPv6 host keeps its brackets, e.g. "[::1]". Without a closing "]", find gives
    // npos, npos + 1 wraps to 0 and the host comes back empty.
    if (!rest.empty() && rest.front() == '[') return Lower(rest.substr(0, rest.find(']') + 1));
    // Anything from the first ":" is the port; the example above ends as "example.com".
    return Lower(rest.substr(0, rest.find(':')));
}

std::string PasswordWarning(const std::string& address) {
    // Only a plain http scheme warns; https and any other scheme give an empty text.
    if (AddressScheme(address) != "http") return {};
    const std::string host = AddressHost(address);
    // Only this exact literal is exempt, so "localhost" or "[::1]" still get the warning.
    if (host == "127.0.0.1") return {};
    return "Warning: your password will be sent unencrypted over http to " + host + ".";
}

}  // namespace kino::publish
