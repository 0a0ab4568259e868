#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kino::publish {

// A small web server that shows one published folder to the browser, since a page that
// plays its movie through WebAssembly cannot be opened from a file. It listens on
// 127.0.0.1 only, answers GET and HEAD only, serves regular files inside the folder and
// nothing outside it (no "..", no symbolic link leading out, no hidden names), and refuses
// requests addressed to any other host name, so that a web page elsewhere cannot reach the
// folder through a name that resolves to this machine. It runs on threads of its own from
// Start until the object is destroyed.
class CLocalServer {
public:
    // Serves folder on the given port, or on a free one for 0. Nothing, with a one-line
    // reason in error, when folder is not a folder or the port cannot be had (taken by
    // another program, or reserved).
    static std::unique_ptr<CLocalServer> Start(const std::filesystem::path& folder,
                                               uint16_t port, std::string& error);
    ~CLocalServer();

    CLocalServer(const CLocalServer&) = delete;
    CLocalServer& operator=(const CLocalServer&) = delete;

    uint16_t Port() const;
    // The folder served, with its symbolic links resolved.
    const std::filesystem::path& Folder() const;
    // "http://127.0.0.1:PORT/" followed by file, a path relative to the folder with "/"
    // between its parts, each byte outside the unreserved set percent-encoded.
    std::string Url(std::string_view file = {}) const;

private:
    class CImpl;
    explicit CLocalServer(std::unique_ptr<CImpl> impl);
    std::unique_ptr<CImpl> impl_;
};

}  // namespace kino::publish
