/*
 * Runs the serve command. It checks --port, blocks SIGINT and SIGTERM, and starts a CLocalServer
 * on the folder. It then prints the server's address and waits for one of those signals before
 * stopping the server. Once the signals are blocked, both the failure return and the normal return
 * restore the previous signal mask.
 */
#include "cli/serve.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <memory>
#include <string>

#include "publish/localserver.h"

namespace kino::cli {

const char* const kServeDescription =
    "Serves a published folder read-only on 127.0.0.1, as Launch does, so that its page plays\n"
    "in a browser (a page playing through WebAssembly cannot be opened as a file). Prints\n"
    "http://127.0.0.1:PORT/ as its first line and serves until interrupted. --port N listens\n"
    "on port N instead of a free one.";

namespace {

bool ParsePort(const std::string& text, uint16_t& port) {
    // Five digits at most keep the value below 100000, so it cannot overflow; 0 is refused here
    // and stays the default when --port is absent.
    if (text.empty() || text.size() > 5) return false;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value < 1 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

int RunServe(const Arguments& args) {
    uint16_t port = 0;
    if (const auto text = args.Value("--port"); text && !ParsePort(*text, port)) {
        std::fprintf(stderr, "kinorama serve: --port wants a port from 1 to 65535, not %s\n",
                     text->c_str());
        return 2;
    }
    // The signals wait for sigwait below; blocked before the server's threads start, so that
    // they inherit the mask and none of them is interrupted instead.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &stopSignals, &previous);

    std::string error;
    std::unique_ptr<publish::CLocalServer> server =
        publish::CLocalServer::Start(args.words[0], port, error);
    if (!server) {
        // The mask is restored before returning, so the caller's signal handling is as it was.
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        std::fprintf(stderr, "kinorama serve: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", server->Url().c_str());
    // Flushed at once, so a program reading stdout through a pipe gets the address without waiting
    // for more output.
    std::fflush(stdout);
    std::fprintf(stderr, "kinorama serve: serving %s until interrupted\n",
                 server->Folder().c_str());

    int received = 0;
    // Returns once SIGINT or SIGTERM arrives; because they are blocked, neither one ends the
    // process on its own.
    sigwait(&stopSignals, &received);
    server.reset();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return 0;
}

}  // namespace kino::cli
