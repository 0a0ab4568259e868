#pragma once

#include <cmath>
#include <cstdint>

namespace kino::swf {

// Truncation toward zero into 32 bits. Values beyond the range saturate and NaN
// gives 0, where a plain cast would be undefined.
inline int32_t TruncToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace kino::swf
