/*
 * Sends an address to the browser, turning a path on disk into a local server's address for the
 * page's folder. Servers live in servers_, one per canonical folder, for the launcher's lifetime.
 * Searching and starting happen under one hold of mutex_, so two calls for the same folder start
 * one server. The browser is started through the injected opener after the lock is released.
 */
#include "publish/presentationlauncher.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/browser.h"

namespace kino::publish {

namespace fs = std::filesystem;

namespace {

bool IsWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

}  // namespace

CPresentationLauncher::CPresentationLauncher() : CPresentationLauncher(platform::OpenInBrowser) {}

CPresentationLauncher::CPresentationLauncher(Opener open) : open_(std::move(open)) {}

std::string CPresentationLauncher::ServedAddress(const std::string& pagePath, std::string* error) {
    std::error_code fsError;
    // The path is made absolute against the current folder. fsError is then overwritten by the
    // canonical call, which decides the outcome.
    const fs::path page = fs::absolute(pagePath, fsError);
    const fs::path folder = page.parent_path();
    // Folder() is canonical too, so "pub/../pub" and a symbolic link to the folder find the same
    // server.
    const fs::path canonicalFolder = fs::canonical(folder, fsError);
    const std::lock_guard lock(mutex_);
    CLocalServer* server = nullptr;
    // When the folder cannot be resolved, no server is reused, and Start reports why.
    if (!fsError) {
        for (const auto& running : servers_)
            if (running->Folder() == canonicalFolder) server = running.get();
    }
    if (!server) {
        std::string reason;
        // Port 0 lets the server pick a free port.
        auto started = CLocalServer::Start(folder, 0, reason);
        if (!started) {
            if (error) *error = reason;
            return {};
        }
        server = started.get();
        servers_.push_back(std::move(started));
    }
    return server->Url(page.filename().string());
}

bool CPresentationLauncher::Launch(const std::string& address, std::string* error) {
    if (address.empty()) return true;
    std::string target = address;
    if (!IsWebAddress(address)) {
        target = ServedAddress(address, error);
        if (target.empty()) return false;
    }
    // ServedAddress has released its lock by now, so a slow browser start holds up no other
    // caller.
    if (!open_(target)) {
        if (error) *error = "the web browser could not be started for " + target;
        return false;
    }
    return true;
}

}  // namespace kino::publish
