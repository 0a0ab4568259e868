#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "publish/localserver.h"

namespace kino::publish {

// Shows a publication in the web browser, as "&Launch" and the end of a publication to
// disk do. A page published to disk plays its movie through WebAssembly, which browsers
// refuse from a file, so its folder is served on 127.0.0.1 and the browser gets the
// server's address of the page. Each folder gets one server the first time one of its
// pages is launched, kept for as long as the launcher lives, so that pages already open
// in the browser keep working. Safe to call from the wizard's thread and its worker.
class CPresentationLauncher {
public:
    // Starts the browser on an address; platform::OpenInBrowser unless a test puts its own.
    using Opener = std::function<bool(const std::string& address)>;

    CPresentationLauncher();
    explicit CPresentationLauncher(Opener open);

    // An empty address does nothing (and is no failure). A web address (http:// or https://) goes to the
    // browser as it is; anything else is taken as the path of a page on disk. False, with a
    // one-line reason in error when given, when the page's folder cannot be served or the
    // browser could not be started.
    bool Launch(const std::string& address, std::string* error = nullptr);

    // The address the browser gets for a page on disk, its folder served from now on;
    // empty, with the reason in error, when the folder cannot be served.
    std::string ServedAddress(const std::string& pagePath, std::string* error = nullptr);

private:
    Opener open_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<CLocalServer>> servers_;
};

}  // namespace kino::publish
