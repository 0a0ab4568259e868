/*
 * Starts the web browser as a child process with posix_spawn and never waits for it.
 * BrowserCommandFor picks the program and its single argument, and OpenInBrowser builds argv and
 * the spawn settings. ReapLater then collects the child on a detached thread, so the caller
 * returns at once.
 */
#include "platform/browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/process.h"

// Passed to posix_spawn so the browser inherits the current environment.
extern char** environ;

namespace kino::platform {

namespace {

constexpr const char* kDefaultBrowser = "xdg-open";

// Waits for the browser in the background, so that it leaves no zombie behind and the
// caller never blocks on it.
void ReapLater(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        // Retries only when interrupted; the exit status is discarded.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

std::optional<BrowserCommand> BrowserCommandFor(const std::string& address,
                                                const char* browserVariable) {
    // An address starting with '-' is refused so the started program cannot read it as an option.
    if (address.empty() || address.front() == '-') return std::nullopt;
    const std::string name = browserVariable != nullptr && *browserVariable != '\0'
                                 ? std::string(browserVariable)
                                 : std::string(kDefaultBrowser);
    std::string program = FindProgram(name);
    // An empty result from FindProgram means no program was found.
    if (program.empty()) return std::nullopt;
    return BrowserCommand{std::move(program), {address}};
}

bool OpenInBrowser(const std::string& address) {
    const std::optional<BrowserCommand> command =
        BrowserCommandFor(address, std::getenv("KINORAMA_BROWSER"));
    if (!command) return false;

    std::vector<char*> argv;
    // posix_spawn does not modify the argument strings, so casting away const is enough; argv ends
    // with the null entry exec requires.
    argv.push_back(const_cast<char*>(command->program.c_str()));
    for (const std::string& arg : command->args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // The browser reads nothing from our terminal, starts a session of its own (it outlives
    // the program that opened it), and starts with no signal blocked or ignored.
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0) {
        ::posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // These signals are reset to their default action in the child, so a signal the parent ignores
    // is not ignored by the browser too.
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&defaults, sig);
    const short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID;
    pid_t pid = 0;
    // Each setup step runs only if the previous one succeeded, and both attribute objects are
    // destroyed below whether or not the spawn happened.
    const bool started =
        ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
        ::posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
        ::posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
        ::posix_spawnattr_setflags(&attributes, flags) == 0 &&
        ::posix_spawn(&pid, command->program.c_str(), &actions, &attributes, argv.data(),
                      environ) == 0;
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    // Only a started child is reaped; its pid is kept nowhere else.
    if (started) ReapLater(pid);
    return started;
}

}  // namespace kino::platform
