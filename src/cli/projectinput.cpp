/*
 * Loads a project file for the command-line tools. A read error and an archive error both become a
 * single line prefixed by the caller's name, and nullptr is returned.
 */
#include "cli/projectinput.h"

#include <vector>

#include "model/archiveexception.h"
#include "model/projectfile.h"
#include "platform/files.h"

namespace kino::cli {

std::unique_ptr<model::CVFBData> ReadProjectFile(const std::string& path, const char* who, std::FILE* err) {
    std::vector<uint8_t> bytes;
    if (const auto kind = platform::ReadWholeFile(path, bytes); kind != platform::FileErrorKind::None) {
        std::fprintf(err, "%s: %s\n", who, platform::FileErrorMessage(kind, path).c_str());
        return nullptr;
    }
    try {
        return model::ReadProjectBytes(bytes);
    } catch (const model::CArchiveException& e) {
        std::fprintf(err, "%s: %s\n", who, model::CArchiveException::MessageFor(e.GetCause(), path).c_str());
        return nullptr;
    }
}

}  // namespace kino::cli
