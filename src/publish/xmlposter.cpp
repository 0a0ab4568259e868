/*
 * Posts an XML body with libcurl's easy interface and turns its callbacks into the
 * connection-state texts of CPostOptions::status. One Transfer on PostXml's stack is shared by
 * every callback through curl's user-data pointers. It counts the bytes sent, tracks the last
 * state told and the last time data moved, and collects the answer up to a size limit. After the
 * transfer, PostXml maps a curl failure, or one of the callbacks' own aborts, to a network code,
 * or takes the HTTP status, and rewrites the answer's line ends as CR LF.
 */
#include "publish/xmlposter.h"

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <mutex>

#include "publish/servicetexts.h"

namespace kino::publish {

namespace {

// Notification codes of the connection states, in the order a request passes them.
constexpr int kResolving = 10, kResolved = 11, kConnecting = 20, kConnected = 21, kSending = 30,
              kSent = 31, kReceiving = 40, kReceived = 41, kClosing = 50, kClosed = 51,
              kHandleCreated = 60, kHandleClosing = 70, kRequestComplete = 100;

// What one transfer keeps between curl's callbacks.
struct Transfer {
    // Points at the poster's options_ for the length of one PostXml call.
    const CPostOptions* options = nullptr;
    // Together with bodySent, counted in OnDebug, this tells when the whole body has gone out.
    size_t bodySize = 0;
    size_t bodySent = 0;
    bool headersOut = false;
    // The flags record which of our own callbacks aborted the transfer, because curl only reports
    // a write error or a callback abort.
    bool tooLong = false;
    bool timedOut = false;
    curl_off_t lastDown = 0, lastUp = 0;
    std::chrono::steady_clock::time_point lastMove = std::chrono::steady_clock::now();
    // The last notification told; 0 before the first.
    int lastState = 0;
    std::string raw;

    void State(int notification) {
        // The same notification twice in a row is told once; status may be empty, and then nothing
        // is told.
        if (notification == lastState) return;
        lastState = notification;
        if (options->status) options->status(ConnectionStateText(notification));
    }

    // Moves through the states in order, telling each one passed only once.
    void Reach(int notification) {
        static constexpr int kOrder[] = {kResolving, kResolved, kConnecting, kConnected,
                                         kSending, kSent, kReceiving, kReceived};
        // The search starts after lastState; if lastState is not one of the eight (e.g.
        // kHandleCreated), it starts at kResolving.
        int from = 0;
        for (int i = 0; i < 8; ++i)
            if (kOrder[i] == lastState) from = i + 1;
        // Each skipped state is told on the way. With lastState kResolving, Reach(kSending) tells
        // Resolved, Connecting, Connected and Sending. A target already passed tells nothing, so
        // the states never go backwards, even when curl tries a second connection.
        for (int i = from; i < 8; ++i) {
            State(kOrder[i]);
            if (kOrder[i] == notification) break;
        }
    }
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The limit covers the whole answer so far. Returning a count other than n makes curl end the
    // transfer with a write error, which PostXml turns into code 0.
    if (transfer->raw.size() + n > transfer->options->maxResponseBytes) {
        transfer->tooLong = true;
        return 0;
    }
    transfer->raw.append(data, n);
    return n;
}

// The socket is about to be made: the name is resolved.
curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->Reach(kConnecting);
    // Reaching Connecting also tells "Name resolved!" if it was not told yet. SOCK_CLOEXEC keeps
    // the socket out of programs started by exec.
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// The connection stands (for https the handshake too) and the request is next.
int OnPrereq(void* user, char*, char*, int, int) {
    // Reaching Sending also tells "Connected to server!" first.
    static_cast<Transfer*>(user)->Reach(kSending);
    return CURL_PREREQFUNC_OK;
}

// curl calls this only because CURLOPT_VERBOSE is on. Once the headers are out and the counted
// body bytes reach bodySize (at once for an empty body), the state moves to "Request sent!" and
// "Waiting for response...".
int OnDebug(CURL*, curl_infotype type, char*, size_t size, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    if (type == CURLINFO_HEADER_OUT) transfer->headersOut = true;
    if (type == CURLINFO_DATA_OUT) transfer->bodySent += size;
    if ((type == CURLINFO_HEADER_OUT || type == CURLINFO_DATA_OUT) && transfer->headersOut &&
        transfer->bodySent >= transfer->bodySize)
        transfer->Reach(kReceiving);
    // Each incoming header line calls this, but only the first one tells anything.
    if (type == CURLINFO_HEADER_IN) transfer->Reach(kReceived);
    return 0;
}

// Cancels on request, and ends a transfer when no byte has moved either way for the time-out
// (a wait for the answer included), as the send and receive time-outs do.
int OnProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto* transfer = static_cast<Transfer*>(user);
    // A nonzero return ends the transfer with CURLE_ABORTED_BY_CALLBACK, which NetworkCodeFor maps
    // to 12030.
    if (transfer->options->cancelled && transfer->options->cancelled()) return 1;
    const auto now = std::chrono::steady_clock::now();
    if (down != transfer->lastDown || up != transfer->lastUp) {
        transfer->lastDown = down;
        transfer->lastUp = up;
        transfer->lastMove = now;
    } else if (now - transfer->lastMove >
               std::chrono::milliseconds(transfer->options->timeoutMs)) {
        transfer->timedOut = true;
        return 1;
    }
    return 0;
}

// Each line loses its line feed (and a carriage return before it) and gets CR LF.
std::string CrLfLines(const std::string& raw) {
    std::string text;
    text.reserve(raw.size() + raw.size() / 32 + 2);
    size_t start = 0;
    while (start < raw.size()) {
        // E.g. "a\nb\r\nc" becomes "a\r\nb\r\nc\r\n": a last line without a line feed still gets
        // CR LF, an empty input stays empty, and a CR not followed by LF is kept.
        size_t end = raw.find('\n', start);
        const size_t next = end == std::string::npos ? raw.size() : end + 1;
        if (end == std::string::npos) end = raw.size();
        if (end > start && raw[end - 1] == '\r') --end;
        text.append(raw, start, end - start);
        text += "\r\n";
        start = next;
    }
    return text;
}

void GlobalInit() {
    static std::once_flag once;
    // call_once runs curl_global_init a single time, even when several threads post at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string ConnectionStateText(int notification) {
    switch (notification) {
        case kResolving: return "Resolving name...";
        case kResolved: return "Name resolved!";
        case kConnecting: return "Connecting to server...";
        case kConnected: return "Connected to server!";
        case kSending: return "Sending request...";
        case kSent: return "Request sent!";
        case kReceiving: return "Waiting for response...";
        case kReceived: return "Response Received!";
        case kClosing: return "Closing connection...";
        case kClosed: return "Connection closed!";
        case kHandleCreated: return "Handle Created...";
        case kHandleClosing: return "Handle Closing...";
        case kRequestComplete: return "Request completed!";
        default: return {};
    }
}

// Results not listed give 0, which NetworkErrorText shows as the general message. A send or
// receive error counts as a reset only when the socket failed with ECONNRESET or EPIPE.
int NetworkCodeFor(CURLcode result, long osErrno) {
    switch (result) {
        case CURLE_OPERATION_TIMEDOUT: return kCodeTimedOut;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return kCodeNameNotResolved;
        case CURLE_COULDNT_CONNECT: return kCodeCannotConnect;
        case CURLE_UNSUPPORTED_PROTOCOL: return kCodeUnrecognizedScheme;
        case CURLE_ABORTED_BY_CALLBACK:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE: return kCodeConnectionAborted;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return osErrno == ECONNRESET || osErrno == EPIPE ? kCodeConnectionReset
                                                             : kCodeConnectionAborted;
        default: return 0;
    }
}

CXmlPoster::CXmlPoster(CPostOptions options) : options_(std::move(options)) {}

bool CXmlPoster::PostXml(const std::string& address, const std::string& body,
                         std::string& response) {
    response.clear();
    const std::string scheme = AddressScheme(address);
    if (scheme != "http" && scheme != "https") {
        lastCode_ = kCodeUnrecognizedScheme;
        return false;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        lastCode_ = 0;
        return false;
    }
    // Lives on the stack until after curl_easy_cleanup, so every callback's pointer stays valid.
    Transfer transfer;
    transfer.options = &options_;
    transfer.bodySize = body.size();
    // The first texts are "Handle Created..." and then "Resolving name...".
    transfer.State(kHandleCreated);
    transfer.Reach(kResolving);

    // The header list must outlive curl_easy_perform; it is freed only after cleanup.
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
    // Only the one header: no "Expect: 100-continue" pause before a large body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals, such as an alarm for name-resolution time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl reads the body from this pointer without copying it, so body must stay unchanged
    // until perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    // The explicit size keeps curl from taking strlen of the body, so zero bytes in it are sent
    // too.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile.c_str());
    // The waits: connecting here, no byte moving in OnProgress.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.timeoutMs > 0 ? options_.timeoutMs : 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, OnPrereq);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, OnDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer);
    // Without this, curl never calls OnProgress, so neither cancelling nor the no-data time-out
    // would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode result = curl_easy_perform(curl);
    bool sent = false;
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // Any HTTP status counts as sent, 404 included; ParsePublishAnswer judges it later.
        lastCode_ = static_cast<int>(status);
        response = CrLfLines(transfer.raw);
        transfer.State(kRequestComplete);
        sent = true;
    } else {
        long osErrno = 0;
        curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osErrno);
        // The flags are checked first: an answer over the size limit gives 0 and a stalled
        // transfer gives 12002, whatever curl's result says.
        lastCode_ = transfer.tooLong    ? 0
                    : transfer.timedOut ? kCodeTimedOut
                                        : NetworkCodeFor(result, osErrno);
    }
    // The closing texts come in this order for success and failure alike, after the handle and
    // header list are gone.
    transfer.State(kClosing);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    transfer.State(kClosed);
    transfer.State(kHandleClosing);
    return sent;
}

}  // namespace kino::publish
