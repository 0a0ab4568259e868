// Any bytes as a sound file: the WAVE chunk walk and both length measures must stay
// inside the bytes, never hang, and report what the bytes can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/soundfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kino::platform;
    const std::span<const uint8_t> bytes(data, size);
    if (const auto info = ReadWaveInfo(bytes)) {
        if (info->hasData && (info->dataOffset > size || info->dataSize > size - info->dataOffset))
            std::abort();
        if (WaveLengthMs(*info) < 0) std::abort();
    }
    if (Mp3LengthMs(bytes) < 0 || SoundLengthMs(bytes) < 0) std::abort();
    return 0;
}
