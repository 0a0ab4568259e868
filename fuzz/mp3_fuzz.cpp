// Any bytes as the MP3 data of a sound definition: the frame scan stays inside the
// bytes and never stalls, and the DefineSound tag is either empty or holds the data
// whole behind a header the scan could have found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "swf/parsemp3.h"
#include "swf/swfsoundwriters.h"
#include "swf/swfstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kino::swf;
    const std::span<const uint8_t> bytes(data, size);
    const CMp3Scan scan = ParseMp3(bytes);
    if (scan.ok != (scan.format == 2) || scan.rate > 3 || scan.size > 1 || scan.type > 1) std::abort();
    if (!scan.ok && (scan.rate | scan.size | scan.type | scan.sampleCount) != 0) std::abort();
    if (scan.sampleRate < 0 || scan.sampleRate > 48000) std::abort();

    CSwfDefineSound tag(bytes);
    CSwfStream out;
    tag.Write(out);
    const std::vector<uint8_t> written = out.ToBytes();
    // Body: id, format byte, sample count; then two zero bytes and the data when it scans.
    const size_t body = scan.ok ? 9 + size : 7;
    const size_t header = body >= 63 ? 6 : 2;
    if (written.size() != header + body) std::abort();
    if (scan.ok && (written[header + 7] != 0 || written[header + 8] != 0 ||
                    (size != 0 && std::memcmp(written.data() + header + 9, data, size) != 0)))
        std::abort();
    return 0;
}
