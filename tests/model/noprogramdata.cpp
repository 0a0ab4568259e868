// Old projects import their control panel from the program's data folder while they are
// read. Unless a test sets up folders of its own, the model tests run as on a machine
// without that folder, so that none of them depends on the files the program ships.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/appsettings.h"

namespace {

class NoProgramData {
public:
    NoProgramData()
        : m_path(std::filesystem::temp_directory_path() /
                 ("kinorama-model-tests-" + std::to_string(::getpid()) + ".ini")) {
        kino::platform::CAppSettings(m_path.string())
            .WriteText("ProgramPath", (m_path.parent_path() / "no-program-data").string());
        ::setenv("KINORAMA_SETTINGS", m_path.c_str(), 1);
    }
    ~NoProgramData() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    NoProgramData(const NoProgramData&) = delete;
    NoProgramData& operator=(const NoProgramData&) = delete;

private:
    std::filesystem::path m_path;
};

const NoProgramData noProgramData;

}  // namespace
