#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kino::platform {

// A program to start and the arguments it gets.
struct BrowserCommand {
    std::string program;
    std::vector<std::string> args;
};

// The command that shows address in the web browser: the program that browserVariable
// names (the value of KINORAMA_BROWSER; a bare name is looked up beside the running
// program, then on PATH), or xdg-open when the variable is empty or unset; the address is
// its only argument. Nothing for an empty address, for one that begins with '-' (the
// program would take it for an option), or when the program cannot be found.
std::optional<BrowserCommand> BrowserCommandFor(const std::string& address,
                                                const char* browserVariable);

// Shows a page or an address in the web browser: starts BrowserCommandFor with the
// KINORAMA_BROWSER of the environment, never through a shell, and does not wait for it.
// False when nothing could be started; callers ignore it, as a failed browser start is not
// reported to the user.
bool OpenInBrowser(const std::string& address);

}  // namespace kino::platform
