#include "cli/commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/demomovie.h"
#include "cli/swfdump.h"

namespace kino::cli {

namespace {

void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: kinorama dump FILE.swf\n"
                 "       kinorama demo [OUT.swf]\n");
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    uint8_t buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

int Dump(const char* path) {
    std::vector<uint8_t> bytes;
    errno = 0;
    if (!ReadWholeFile(path, bytes)) {
        std::fprintf(stderr, "kinorama: cannot read %s: %s\n", path,
                     errno ? std::strerror(errno) : "read error");
        return 1;
    }
    const std::string text = DumpSwf(bytes);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// Writes the demonstration movie and prints its absolute path.
int Demo(const std::string& path) {
    if (!BuildDemoMovie()->WriteSwf(path)) {
        std::fprintf(stderr, "kinorama: cannot write %s\n", path.c_str());
        return 1;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::printf("%s\n", error ? path.c_str() : absolute.lexically_normal().c_str());
    return 0;
}

}  // namespace

int Run(int argc, char** argv) {
    if (argc < 2) {
        Usage(stderr);
        return 2;
    }
    const std::string_view command = argv[1];
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "demo" && argc <= 3) return Demo(argc == 3 ? argv[2] : "kinorama-demo.swf");
    if (command == "help" || command == "--help" || command == "-h") {
        Usage(stdout);
        return 0;
    }
    Usage(stderr);
    return 2;
}

}  // namespace kino::cli
