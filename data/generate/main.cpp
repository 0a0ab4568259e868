// Writes the control panels, preloaders and graphics that the program ships into
// OUTDIR/ControlPanels, OUTDIR/Preloaders, OUTDIR/Graphics and OUTDIR/Backgrounds.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "shipped.h"

// Returns 2 on wrong usage and 1 when a folder cannot be created or filled.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kinorama_shipped OUTDIR\n");
        return 2;
    }
    struct Folder {
        const char* name;
        bool (*write)(const std::string&);
    };
    // The folders are made and filled in this order, and the first failure ends the program.
    const Folder folders[] = {
        {"ControlPanels", kino::shipped::WriteControlPanels},
        {"Preloaders", kino::shipped::WritePreloaders},
        {"Graphics", kino::shipped::WriteGraphics},
        {"Backgrounds", kino::shipped::WriteBackgrounds},
    };
    for (const Folder& f : folders) {
        const std::string folder = std::string(argv[1]) + "/" + f.name;
        std::error_code error;
        // The error_code overload reports failure rather than throwing. A folder that already
        // exists is not an error.
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "kinorama_shipped: cannot create %s: %s\n", folder.c_str(),
                         error.message().c_str());
            return 1;
        }
        if (!f.write(folder)) return 1;
    }
    return 0;
}
