#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kino::platform {

// How a child's standard streams are set up.
enum class ChildStreams {
    Inherited,  // the child shares the caller's terminal
    Silent,     // /dev/null for all three: a helper that must not talk to the user
};

// Starts program (a path, never looked up in PATH, never through a shell) with args as
// its argv[1..], waits without a time limit until it ends and gives its exit status; a
// child killed by signal s gives 128 + s. Empty when the program could not be started.
// Safe to call from several threads at once: each call waits only for its own child.
std::optional<int> RunProgram(const std::string& program, const std::vector<std::string>& args,
                              ChildStreams streams = ChildStreams::Silent);

// Starts program (a path, never looked up in PATH, never through a shell) with args as its
// argv[1..], in the caller's environment and current folder, and does not wait for it: the
// program runs in a session of its own, so it outlives its starter and signals meant for
// the starter's terminal do not reach it, and a background thread collects its exit.
// False when it could not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& args);

// The folder of the running program, without a trailing '/'; empty when unknown.
std::string ProgramFolder();

// Where a helper program named name is found: programFolder + "/" + name when that is an
// executable file, otherwise the first executable file of that name in the folders of
// searchPath (':'-separated, an empty entry meaning the current folder); empty when
// there is none. A name that holds a '/' is taken as a path of its own.
std::string FindProgramIn(std::string_view name, std::string_view programFolder,
                          std::string_view searchPath);

// FindProgramIn with the running program's folder and the PATH of the environment (the
// system's default search path when PATH is not set).
std::string FindProgram(std::string_view name);

}  // namespace kino::platform
