#include "publish/localserver.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "publish/servedpath.h"

namespace kino::publish {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHost = "127.0.0.1";

// An open file that a response reads from; closed when the last copy of the response's
// reader goes.
class COpenFile {
public:
    explicit COpenFile(int fd) : fd_(fd) {}
    ~COpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    COpenFile(const COpenFile&) = delete;
    COpenFile& operator=(const COpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

void Refuse(httplib::Response& res, int status, const char* text) {
    res.status = status;
    res.set_content(std::string(text) + "\n", "text/plain; charset=utf-8");
}

std::string HtmlEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// The visible entries of a folder as links, for a person who opens the server's first
// address: a publication holds its page, movie, projector and the player's files.
std::string FolderPage(const fs::path& folder, std::string_view requestPath) {
    std::vector<std::pair<std::string, bool>> entries;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        entries.emplace_back(std::move(name), entry.is_directory(error));
    }
    std::sort(entries.begin(), entries.end());
    std::string base(requestPath);
    if (base.empty() || base.back() != '/') base += '/';
    std::string page =
        "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlEscaped(base) +
        "</title></head><body>\n<ul>\n";
    for (const auto& [name, isFolder] : entries) {
        const std::string shown = name + (isFolder ? "/" : "");
        page += "<li><a href=\"" + HtmlEscaped(PercentEncodePath(base + shown)) + "\">" +
                HtmlEscaped(shown) + "</a></li>\n";
    }
    page += "</ul>\n</body></html>\n";
    return page;
}

void ServeFile(const fs::path& path, httplib::Response& res) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Refuse(res, errno == ENOENT ? 404 : 403, errno == ENOENT ? "Not Found" : "Forbidden");
        return;
    }
    auto file = std::make_shared<COpenFile>(fd);
    struct stat info {};
    // The file was resolved a moment ago; what was opened must still be a regular file.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Refuse(res, 403, "Forbidden");
        return;
    }
    // A page published again must be seen again, not taken from the browser's cache.
    res.set_header("Cache-Control", "no-cache");
    res.set_content_provider(
        static_cast<size_t>(info.st_size), std::string(ContentTypeOf(path)),
        [file](size_t offset, size_t length, httplib::DataSink& sink) {
            std::array<char, 64 * 1024> buffer;
            const size_t want = std::min(length, buffer.size());
            const ssize_t got = ::pread(file->Fd(), buffer.data(), want, static_cast<off_t>(offset));
            // A file cut short while it is sent ends the connection rather than padding.
            if (got <= 0) return false;
            return sink.write(buffer.data(), static_cast<size_t>(got));
        });
}

}  // namespace

class CLocalServer::CImpl {
public:
    httplib::Server server;
    fs::path root;
    uint16_t port = 0;
    std::thread thread;
    std::atomic<bool> listenEnded{false};

    void Handle(const httplib::Request& req, httplib::Response& res) const {
        const ServedPath served = ResolveServedPath(root, req.path);
        switch (served.kind) {
            case ServedPath::Kind::File:
                ServeFile(served.path, res);
                return;
            case ServedPath::Kind::Folder:
                res.set_content(FolderPage(served.path, req.path), "text/html; charset=utf-8");
                return;
            case ServedPath::Kind::Missing:
                Refuse(res, 404, "Not Found");
                return;
            case ServedPath::Kind::Refused:
                Refuse(res, 403, "Forbidden");
                return;
        }
    }

    // Only this machine's own names for the server: a page elsewhere that makes its own
    // host name resolve to 127.0.0.1 still sends that name, and is refused.
    bool HostAllowed(const httplib::Request& req) const {
        const std::string host = req.get_header_value("Host");
        const std::string suffix = ":" + std::to_string(port);
        return host == kHost + suffix || host == "localhost" + suffix;
    }
};

std::unique_ptr<CLocalServer> CLocalServer::Start(const fs::path& folder, uint16_t port,
                                                  std::string& error) {
    std::error_code fsError;
    if (!fs::is_directory(folder, fsError)) {
        error = folder.string() + " is not a folder";
        return nullptr;
    }
    auto impl = std::make_unique<CImpl>();
    impl->root = fs::canonical(folder, fsError);
    if (fsError) {
        error = folder.string() + ": " + fsError.message();
        return nullptr;
    }
    CImpl& self = *impl;
    // httplib's default also sets SO_REUSEPORT, with which a second server of the same user
    // would share a taken port instead of failing. Listening sockets stay out of the
    // browsers and players the program starts.
    self.server.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        ::fcntl(sock, F_SETFD, FD_CLOEXEC);
    });
    self.server.set_pre_routing_handler(
        [&self](const httplib::Request& req, httplib::Response& res) {
            if (req.method != "GET" && req.method != "HEAD") {
                res.set_header("Allow", "GET, HEAD");
                Refuse(res, 405, "Method Not Allowed");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (!self.HostAllowed(req)) {
                Refuse(res, 403, "Forbidden");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    self.server.Get(R"(/.*)", [&self](const httplib::Request& req, httplib::Response& res) {
        self.Handle(req, res);
    });
    self.server.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
    // Stopping waits for every connection's thread, and one waiting for a browser's next
    // request only looks up after its keep-alive time: short, so that closing the editor or
    // interrupting the command is not held up; a browser on this machine reconnects at once.
    self.server.set_keep_alive_timeout(1);
    self.server.set_read_timeout(2, 0);

    if (port == 0) {
        const int bound = self.server.bind_to_any_port(kHost);
        if (bound <= 0 || bound > 65535) {
            error = std::string("cannot listen on ") + kHost + ": no free port";
            return nullptr;
        }
        self.port = static_cast<uint16_t>(bound);
    } else {
        errno = 0;
        if (!self.server.bind_to_port(kHost, port)) {
            const bool taken = errno == EADDRINUSE;
            error = std::string("cannot listen on ") + kHost + ":" + std::to_string(port) + ": " +
                    (taken ? "the port is taken" : "the port is not available");
            return nullptr;
        }
        self.port = port;
    }
    self.thread = std::thread([&self] {
        self.server.listen_after_bind();
        self.listenEnded = true;
    });
    // stop() only works on a server that listens, so the destructor must not come before.
    while (!self.server.is_running() && !self.listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (self.listenEnded) {
        self.thread.join();
        error = std::string("cannot listen on ") + kHost + ":" + std::to_string(self.port);
        return nullptr;
    }
    return std::unique_ptr<CLocalServer>(new CLocalServer(std::move(impl)));
}

CLocalServer::CLocalServer(std::unique_ptr<CImpl> impl) : impl_(std::move(impl)) {}

CLocalServer::~CLocalServer() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

uint16_t CLocalServer::Port() const { return impl_->port; }

const fs::path& CLocalServer::Folder() const { return impl_->root; }

std::string CLocalServer::Url(std::string_view file) const {
    while (!file.empty() && file.front() == '/') file.remove_prefix(1);
    return "http://" + std::string(kHost) + ":" + std::to_string(impl_->port) + "/" +
           PercentEncodePath(file);
}

}  // namespace kino::publish
