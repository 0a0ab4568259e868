#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <string>

namespace kino::publish {

// How a request goes out: the waits, the certificates trusted for https, and where the
// connection states and the cancel question go.
struct CPostOptions {
    // Each wait (connecting, and any stretch without data going either way) ends the
    // request after this long: an hour, so that a large movie on a slow line gets through.
    long timeoutMs = 3'600'000;
    // A file of CA certificates to trust for https besides nothing else; empty: the
    // system's store. The server's certificate is always verified.
    std::string caFile;
    // The connection states, in order: "Resolving name...", "Name resolved!", ...
    std::function<void(const std::string&)> status;
    // Asked while the request runs; true aborts it (network code 12030).
    std::function<bool()> cancelled;
    // Answers longer than this are refused (unknown network error).
    size_t maxResponseBytes = 64u << 20;
};

// Posts XML documents to the hosting service over HTTP or HTTPS.
class CXmlPoster {
public:
    explicit CXmlPoster(CPostOptions options = {});

    // Posts body with the single header "Content-Type: text/xml" to address (http or
    // https). True when the request was sent and an answer came back: LastCode() is then
    // the HTTP status and response the answer, each line ended by CR LF. False on a network
    // failure, with LastCode() the network code of servicetexts.h.
    bool PostXml(const std::string& address, const std::string& body, std::string& response);

    int LastCode() const { return lastCode_; }

    const CPostOptions& Options() const { return options_; }

private:
    CPostOptions options_;
    int lastCode_ = 0;
};

// The network code of a failed transfer: curl's result and the system's error number of
// the failing socket call.
int NetworkCodeFor(CURLcode result, long osErrno);

// The connection-state text of the system's notification code (10 "Resolving name...",
// 11, 20, 21, 30, 31, 40, 41, 50, 51, 60, 70, 100); empty for any other.
std::string ConnectionStateText(int notification);

}  // namespace kino::publish
