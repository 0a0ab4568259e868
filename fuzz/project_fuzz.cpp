// Any bytes as a project file: the reader either refuses them with an archive error or
// gives a project that writes, reads back and writes again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "model/archiveexception.h"
#include "model/projectfile.h"
#include "quietenvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kino::model;
    std::unique_ptr<CVFBData> project;
    try {
        project = ReadProjectBytes(std::span<const uint8_t>(data, size));
    } catch (const CArchiveException&) {
        return 0;
    }
    // A project that was read must save: anything else would trap the user's work.
    const std::vector<uint8_t> first = WriteProjectBytes(*project);
    const std::unique_ptr<CVFBData> again = ReadProjectBytes(first);
    if (WriteProjectBytes(*again) != first) std::abort();
    return 0;
}
