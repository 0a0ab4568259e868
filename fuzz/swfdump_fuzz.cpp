// libFuzzer entry for the SWF dump: any byte sequence must be dumped without a
// read out of bounds, a crash or a hang, and always yield some text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "cli/swfdump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    if (kino::cli::DumpSwf(file).empty()) std::abort();
    return 0;
}
