// The hosting service's answer to a publish request on any bytes, under each kind of HTTP
// status: an answer read as a publication carries status "0"; any other ends with a
// message to show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "publish/servicerequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string response(reinterpret_cast<const char*>(data), size);
    for (int code : {200, 404, 500}) {
        const kino::publish::CPublishAnswer answer =
            kino::publish::ParsePublishAnswer(response, code);
        if (answer.Published() == answer.message.has_value()) std::abort();
        if (!answer.Published() && (!answer.url.empty() || !answer.tourId.empty())) std::abort();
    }
    return 0;
}
