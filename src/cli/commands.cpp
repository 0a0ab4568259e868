#include "cli/commands.h"

#include <cstdio>
#include <cstring>

namespace kino::cli {

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: kinorama dump FILE.swf\n"
                 "       kinorama demo [OUT.swf]\n");
}

}  // namespace

int Run(int argc, char** /*argv*/) {
    if (argc < 2) {
        Usage();
        return 2;
    }
    Usage();
    return 2;
}

}  // namespace kino::cli
