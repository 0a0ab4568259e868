#pragma once

namespace kino::cli {

// Dispatches the command line of the `kinorama` program; returns the exit status.
int Run(int argc, char** argv);

}  // namespace kino::cli
