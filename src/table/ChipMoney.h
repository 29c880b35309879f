// Sums and differences of stakes: money from the server may be anything a 64-bit integer holds.
#pragma once

#include <cstdint>
#include <limits>

namespace chip_money {

/// a + b, held at the ends of the 64-bit range instead of wrapping.
inline std::int64_t add(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

/// a - b, held at the ends of the 64-bit range instead of wrapping.
inline std::int64_t subtract(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace chip_money
