/*
 * Scales integers for font metrics, multiplying into 64 bits so the product cannot overflow before
 * the rounded division.
 */
#include "swf/fontsource.h"

#include <limits>

namespace kino::swf {

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return -1;
    int64_t product = int64_t{number} * numerator;
    int64_t divisor = denominator;
    // A negative divisor is moved onto the product so rounding only meets positive divisors: 7 × 1
    // / -2 becomes -7 / 2.
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const int64_t half = divisor / 2;
    // Halves round away from zero: 7 / 2 gives (7 + 1) / 2 = 4, and -7 / 2 gives (-7 - 1) / 2 =
    // -4.
    const int64_t result = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    // INT32_MIN is refused too, so the range kept is symmetric.
    if (result > std::numeric_limits<int32_t>::max() || result < -std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(result);
}

}  // namespace kino::swf
