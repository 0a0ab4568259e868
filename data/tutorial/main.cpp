// Writes the tutorial project OUTDIR/Demo/Tutorial.krm from the shipped graphics that the
// build has written into OUTDIR.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "model/archiveexception.h"
#include "model/projectfile.h"
#include "platform/appsettings.h"
#include "tutorialproject.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kinorama_tutorial OUTDIR\n");
        return 2;
    }
    const std::string outdir = argv[1];
    const std::string demo = outdir + "/Demo";
    std::error_code error;
    std::filesystem::create_directories(demo, error);
    if (error) {
        std::fprintf(stderr, "kinorama_tutorial: cannot create %s: %s\n", demo.c_str(), error.message().c_str());
        return 1;
    }
    // The control panel is chosen by name from the folder the settings name: only this
    // build's own files may go in, whatever the user running the build has set.
    const std::string settings = demo + "/.tutorial-settings.ini";
    std::filesystem::remove(settings, error);
    ::setenv("KINORAMA_SETTINGS", settings.c_str(), 1);
    {
        kino::platform::CAppSettings store;
        store.WriteText("ControlPanelFolder", outdir + "/ControlPanels");
        store.WriteText("PreloaderFolder", outdir + "/Preloaders");
    }
    auto project = kino::tutorial::BuildTutorialProject(outdir);
    std::filesystem::remove(settings, error);
    if (!project) {
        std::fprintf(stderr, "kinorama_tutorial: the shipped graphics in %s cannot be read\n", outdir.c_str());
        return 1;
    }
    try {
        const std::vector<uint8_t> bytes = kino::model::WriteProjectBytes(*project);
        const std::string path = demo + "/Tutorial.krm";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "kinorama_tutorial: cannot write %s\n", path.c_str());
            return 1;
        }
    } catch (const kino::model::CArchiveException& e) {
        std::fprintf(stderr, "kinorama_tutorial: %s\n", e.what());
        return 1;
    }
    return 0;
}
