/*
 * Tests CLocalServer through raw sockets, writing each request by hand so the path reaches the
 * server exactly as typed. Each reply is read until the server closes and parsed into status,
 * lower-cased headers and body. The fixture builds a temporary folder holding site files, a hidden
 * file, and links that point inside and outside the site, then starts a server on port 0. The
 * tests cover content types, URL encoding, large files and byte ranges, paths leaving the folder,
 * methods, Host checks, folder listings, and failed starts and port reuse.
 */
#include "publish/localserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace kino::publish {
namespace {

namespace fs = std::filesystem;

// Every refused reply is searched for this text; finding it would mean a file outside the site was
// served.
constexpr const char* kSecret = "the secret outside the publication";

// A status of 0 means no reply could be parsed.
struct Reply {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    std::string Header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

// The 10-second receive timeout makes a server that never closes fail the test instead of hanging
// it. A failed connect gives -1.
int Connect(uint16_t port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{10, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

bool SendAll(int sock, const std::string& bytes) {
    // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE. Only a single send is
    // made, and a partial write counts as failure.
    return ::send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

Reply Parse(const std::string& raw) {
    Reply reply;
    const size_t headEnd = raw.find("\r\n\r\n");
    // Using rfind at position 0 tests for a prefix. Raw text without a status line or without the
    // blank line ending the headers leaves status 0.
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos) return reply;
    // The offset 9 skips "HTTP/1.1 ", and atoi reads the code: "HTTP/1.1 206 Partial Content"
    // gives 206.
    reply.status = std::atoi(raw.c_str() + 9);
    size_t line = raw.find("\r\n") + 2;
    while (line < headEnd) {
        const size_t end = raw.find("\r\n", line);
        const std::string header = raw.substr(line, end - line);
        const size_t colon = header.find(':');
        std::string name = header.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Names are lower-cased so lookups use lower case; the value skips the spaces after the
        // colon.
        reply.headers[name] = header.substr(header.find_first_not_of(' ', colon + 1));
        line = end + 2;
    }
    reply.body = raw.substr(headEnd + 4);
    return reply;
}

// One request on a connection of its own, exactly as written (no client tidies the path),
// read until the server closes.
Reply Exchange(uint16_t port, const std::string& request) {
    const int sock = Connect(port);
    // A failed connect gives a default Reply, whose status is 0.
    if (sock < 0) return {};
    std::string raw;
    if (SendAll(sock, request)) {
        char buffer[4096];
        ssize_t got;
        // Reading ends when the server closes (recv returns 0), on an error, or at the receive
        // timeout.
        while ((got = ::recv(sock, buffer, sizeof(buffer), 0)) > 0)
            raw.append(buffer, static_cast<size_t>(got));
    }
    ::close(sock);
    return Parse(raw);
}

// "Connection: close" makes the server close after answering, which ends Exchange's read. Each
// extra header must end in CRLF; the final CRLF ends the header block.
std::string Request(uint16_t port, const std::string& target, const std::string& method = "GET",
                    const std::string& extra = "") {
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nConnection: close\r\n" + extra + "\r\n";
}

Reply Get(uint16_t port, const std::string& target, const std::string& method = "GET",
          const std::string& extra = "") {
    return Exchange(port, Request(port, target, method, extra));
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A publication folder "site" beside a folder "outside" that must never be served.
class LocalServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the pattern then holds the name of the folder
        // it created.
        std::string pattern = (fs::temp_directory_path() / "kinorama-serve-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        site_ = dir_ / "site";
        WriteText(site_ / "Tour.htm", "<html>Tour</html>");
        WriteText(site_ / "My Tour.htm", "<html>spaced</html>");
        WriteText(site_ / "Tour.swf", "FWS\x05 movie");
        WriteText(site_ / "Tour.exe", "projector");
        WriteText(site_ / "ruffle" / "core.wasm", std::string("\0asm", 4));
        WriteText(site_ / "ruffle" / "ruffle.js", "js");
        WriteText(site_ / "ruffle" / "ruffle.js.map", "{}");
        WriteText(site_ / "notes.JSON", "{}");
        WriteText(site_ / "style.css", "body{}");
        WriteText(site_ / "icon.png", "png");
        WriteText(site_ / "data.bin", "bin");
        WriteText(site_ / ".hidden", "hidden");
        WriteText(dir_ / "outside" / "secret.txt", kSecret);
        // Relative targets resolve from site_: "out" reaches the outside folder, "secret-link.txt"
        // the secret file, and "inner-link.htm" stays on Tour.htm.
        fs::create_directory_symlink("../outside", site_ / "out");
        fs::create_symlink("../outside/secret.txt", site_ / "secret-link.txt");
        fs::create_symlink("Tour.htm", site_ / "inner-link.htm");
        std::string error;
        // Port 0 lets the server pick a free port, which Port() reports.
        server_ = CLocalServer::Start(site_, 0, error);
        ASSERT_NE(server_, nullptr) << error;
        port_ = server_->Port();
    }
    void TearDown() override {
        // The server stops before its folder is removed.
        server_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_, site_;
    std::unique_ptr<CLocalServer> server_;
    uint16_t port_ = 0;
};

TEST_F(LocalServerTest, ServesEachFileWithTheTypeTheBrowserNeeds) {
    const std::pair<std::string, std::string> cases[] = {
        {"Tour.htm", "text/html; charset=utf-8"},
        {"Tour.swf", "application/x-shockwave-flash"},
        {"Tour.exe", "application/octet-stream"},
        {"ruffle/core.wasm", "application/wasm"},
        {"ruffle/ruffle.js", "text/javascript; charset=utf-8"},
        {"ruffle/ruffle.js.map", "application/json"},
        {"notes.JSON", "application/json"},
        {"style.css", "text/css; charset=utf-8"},
        {"icon.png", "image/png"},
        {"data.bin", "application/octet-stream"},
        {"inner-link.htm", "text/html; charset=utf-8"},  // a link that stays inside
    };
    for (const auto& [file, type] : cases) {
        const Reply reply = Get(port_, "/" + file);
        EXPECT_EQ(reply.status, 200) << file;
        EXPECT_EQ(reply.Header("content-type"), type) << file;
        // For inner-link.htm, ReadText follows the link, so the expected body is Tour.htm's.
        EXPECT_EQ(reply.body, ReadText(site_ / file)) << file;
    }
}

TEST_F(LocalServerTest, UrlEncodesTheFileNameAndLeadsToTheFile) {
    const std::string prefix = "http://127.0.0.1:" + std::to_string(port_) + "/";
    EXPECT_EQ(server_->Url(), prefix);
    const std::string url = server_->Url("My Tour.htm");
    EXPECT_EQ(url, prefix + "My%20Tour.htm");
    // Cutting one character short of the prefix keeps the leading slash: "/My%20Tour.htm".
    const Reply reply = Get(port_, url.substr(prefix.size() - 1));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "<html>spaced</html>");
    EXPECT_EQ(server_->Url("ruffle/ruffle.js"), prefix + "ruffle/ruffle.js");
    // Folder is compared with the canonical path because the temp path may pass through links.
    EXPECT_EQ(server_->Folder(), fs::canonical(site_));
}

// Files larger than one read, whole, in part and by HEAD: the offsets of every piece must
// line up.
TEST_F(LocalServerTest, LargeFilesWholeByRangeAndByHead) {
    std::string big(300001, '\0');
    // The bytes vary with their position, so a piece sent at the wrong offset would not match.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 5);
    WriteText(site_ / "big.swf", big);

    const Reply whole = Get(port_, "/big.swf");
    EXPECT_EQ(whole.status, 200);
    EXPECT_TRUE(whole.body == big) << "body of " << whole.body.size() << " bytes";

    const Reply part = Get(port_, "/big.swf", "GET", "Range: bytes=70000-200000\r\n");
    EXPECT_EQ(part.status, 206);
    // The range is inclusive: 200000 - 70000 + 1 = 130001 bytes.
    EXPECT_TRUE(part.body == big.substr(70000, 130001)) << "body of " << part.body.size() << " bytes";

    const Reply head = Get(port_, "/big.swf", "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.Header("content-length"), "300001");
    EXPECT_TRUE(head.body.empty());
}

TEST_F(LocalServerTest, AMissingFileIsNotFound) {
    EXPECT_EQ(Get(port_, "/Missing.htm").status, 404);
    EXPECT_EQ(Get(port_, "/ruffle/missing/deeper.js").status, 404);
}

// Requests written as a client would never tidy them: every way out of the folder, plain,
// percent-encoded or through a link, and the folder's hidden files.
TEST_F(LocalServerTest, PathsLeavingTheFolderAreRefused) {
    const std::string cases[] = {
        "/../outside/secret.txt",
        "/ruffle/../../outside/secret.txt",
        "/%2e%2e/outside/secret.txt",
        "/%2E%2E%2Foutside%2Fsecret.txt",
        "/ruffle/..%2f..%2foutside%2fsecret.txt",
        "/out/secret.txt",
        "/secret-link.txt",
        "/out/",
        "/.hidden",
        "/%2ehidden",
        "/Tour.htm%00.swf",
    };
    for (const std::string& target : cases) {
        const Reply reply = Get(port_, target);
        EXPECT_EQ(reply.status, 403) << target;
        // The body is checked as well as the status, so an error page that echoes content still
        // fails.
        EXPECT_EQ(reply.body.find(kSecret), std::string::npos) << target;
        EXPECT_EQ(reply.body.find("hidden"), std::string::npos) << target;
    }
    // A request target that is no path at all.
    EXPECT_NE(Get(port_, "http://elsewhere/../outside/secret.txt").status, 200);
}

TEST_F(LocalServerTest, OnlyReadsAreAnswered) {
    for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
        // The headers announce a body, but each of these methods must still get 405 and the Allow
        // header.
        const Reply reply = Get(port_, "/Tour.htm", method, "Content-Length: 4\r\n");
        EXPECT_EQ(reply.status, 405) << method;
        EXPECT_EQ(reply.Header("allow"), "GET, HEAD") << method;
    }
    EXPECT_EQ(Get(port_, "/New.htm", "PUT", "Content-Length: 4\r\n").status, 405);
    EXPECT_FALSE(fs::exists(site_ / "New.htm"));
    // Checks that the refused PUT neither created a file nor changed an existing one.
    EXPECT_EQ(ReadText(site_ / "Tour.htm"), "<html>Tour</html>");
}

// A web page elsewhere could make its own name resolve to 127.0.0.1; the browser then sends
// that name.
TEST_F(LocalServerTest, OtherHostNamesAreRefused) {
    const std::string port = std::to_string(port_);
    const std::pair<std::string, int> cases[] = {
        {"127.0.0.1:" + port, 200},
        {"localhost:" + port, 200},
        {"attacker.example:" + port, 403},
        {"127.0.0.1", 403},
        {"127.0.0.1:1" + port, 403},
    };
    for (const auto& [host, status] : cases) {
        const Reply reply = Exchange(
            port_, "GET /Tour.htm HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(reply.status, status) << host;
    }
    // An HTTP/1.0 request without a Host header is refused too.
    EXPECT_EQ(Exchange(port_, "GET /Tour.htm HTTP/1.0\r\n\r\n").status, 403);
}

TEST_F(LocalServerTest, AFolderListsItsVisibleEntries) {
    const Reply root = Get(port_, "/");
    EXPECT_EQ(root.status, 200);
    EXPECT_EQ(root.Header("content-type"), "text/html; charset=utf-8");
    // Links are absolute and percent-encoded, and folders end in a slash.
    EXPECT_NE(root.body.find("href=\"/Tour.htm\""), std::string::npos) << root.body;
    EXPECT_NE(root.body.find("href=\"/My%20Tour.htm\""), std::string::npos) << root.body;
    EXPECT_NE(root.body.find("href=\"/ruffle/\""), std::string::npos) << root.body;
    EXPECT_EQ(root.body.find(".hidden"), std::string::npos) << root.body;

    // A folder asked for without its trailing slash is still listed.
    const Reply inner = Get(port_, "/ruffle");
    EXPECT_EQ(inner.status, 200);
    EXPECT_NE(inner.body.find("href=\"/ruffle/core.wasm\""), std::string::npos) << inner.body;
}

TEST(LocalServer, RefusesWhatIsNoFolderAndATakenPort) {
    std::string pattern = (fs::temp_directory_path() / "kinorama-serve-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    WriteText(dir / "file.htm", "x");
    std::string error;
    // Both a missing path and a plain file are rejected with the same message.
    EXPECT_EQ(CLocalServer::Start(dir / "missing", 0, error), nullptr);
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(CLocalServer::Start(dir / "file.htm", 0, error), nullptr);
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;

    auto first = CLocalServer::Start(dir, 0, error);
    ASSERT_NE(first, nullptr) << error;
    const uint16_t port = first->Port();
    error.clear();
    // A second server cannot start on a port the first still holds.
    EXPECT_EQ(CLocalServer::Start(dir, port, error), nullptr);
    EXPECT_NE(error.find("the port is taken"), std::string::npos) << error;

    // Stopping with a browser's connection still open ends the server; the port is then
    // free for the next one at once.
    const int idle = Connect(port);
    ASSERT_GE(idle, 0);
    ASSERT_TRUE(SendAll(idle, "HEAD /file.htm HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n"));
    char buffer[512];
    // Without "Connection: close" the connection stays open after the HEAD answer; a positive recv
    // shows an answer came.
    EXPECT_GT(::recv(idle, buffer, sizeof(buffer), 0), 0);
    first.reset();
    // After the reset nothing answers, so the parse gives status 0.
    EXPECT_EQ(Get(port, "/file.htm").status, 0);
    ::close(idle);

    // The same port can be bound again at once after the first server stopped.
    auto second = CLocalServer::Start(dir, port, error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_EQ(Get(port, "/file.htm").body, "x");
    second.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kino::publish
