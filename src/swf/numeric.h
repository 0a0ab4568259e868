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

// A wide integer held to the 32-bit range: for sums and products of values read from
// files, which may lie anywhere in that range.
inline int32_t SaturateToInt32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace kino::swf
