#include "core/mul_div.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int mulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (c < 0 ? -c : c) / 2;
    // Halves away from zero: the rounding is done on magnitudes, the sign put back after.
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    const std::int64_t result = negative ? -magnitude : magnitude;
    constexpr std::int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(result, low, high));
}
