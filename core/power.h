#pragma once
// Whole-number powers, as std::pow(v, N) gives them to the last bit.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace varnock {

// std::pow(v, N) for N = 2, 3 or 4, found by products when they are exact:
// when v has few enough significant bits that v^N fits in a double's 53, and
// v^N lies well inside the normal range, every product is exact, and pow
// returns an exactly representable power exactly. Lengths in whole or half
// millimetres always do; any other value goes to pow. (Products alone would
// round twice where pow rounds once.)
template <int N> inline double whole_power(double v)
{
    static_assert(N >= 2 && N <= 4);
#if defined(__cpp_lib_bit_cast)
    const auto bits = std::bit_cast<std::uint64_t>(v);
#else
    // libc++ 13 (the browser build) has no bit_cast.
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
#endif
    const int exponent = static_cast<int>(bits >> 52 & 0x7ff) - 1023;
    const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1}
                                                                                    << 52;
    const int significant_bits = 53 - std::countr_zero(significand);
    if (exponent >= -200 && exponent <= 200 && N * significant_bits <= 53) {
        const double square = v * v;
        if constexpr (N == 2)
            return square;
        else if constexpr (N == 3)
            return square * v;
        else
            return square * square;
    }
    return std::pow(v, static_cast<double>(N));
}

} // namespace varnock
