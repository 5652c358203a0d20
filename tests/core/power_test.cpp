/*
 * Checks that whole_power<N> returns exactly what std::pow returns, for N of 2, 3 and 4. One test
 * sweeps whole numbers, halves and eighths around the sizes where a power stops fitting a double's
 * 53-bit significand. The other draws seeded random short significands over a wide exponent span,
 * three-place decimals, and a fixed list of zeros, subnormals, huge values, infinities and NaN.
 */
#include "core/power.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace varnock {
namespace {

// Comparing bit patterns also lets a NaN result pass when both sides give the same bits, where a
// comparison of doubles would fail on any NaN.
template <int N> void expect_same_as_pow(double v)
{
    const double want = std::pow(v, static_cast<double>(N));
    // Bit for bit: a signed zero or a last bit must not differ either.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(whole_power<N>(v)), std::bit_cast<std::uint64_t>(want))
        << "v = " << v << ", N = " << N;
}

TEST(WholePower, IsPowToTheLastBitForWholeAndBinaryFractions)
{
    // Across the edges of the exact range (2^26, 2^17, 2^13) and beyond.
    for (std::int64_t i = -(1 << 18); i <= (1 << 18); ++i) {
        // At the loop ends i³ = ±2^54, past the 53-bit significand, so the cubes cover both exact
        // and rounded results.
        expect_same_as_pow<2>(static_cast<double>(i));
        expect_same_as_pow<3>(static_cast<double>(i));
        expect_same_as_pow<3>(static_cast<double>(i) / 2);
    }
    for (const std::int64_t i : {(1 << 26) - 1, 1 << 26, (1 << 26) + 1, 94906265, 94906267})
        expect_same_as_pow<2>(static_cast<double>(i));
    for (std::int64_t i = -(1 << 14); i <= (1 << 14); ++i) {
        expect_same_as_pow<4>(static_cast<double>(i));
        expect_same_as_pow<4>(static_cast<double>(i) / 8);
    }
}

TEST(WholePower, IsPowToTheLastBitForAnyValue)
{
    // Short significands at every exponent, and ordinary decimals, which go to pow.
    std::mt19937_64 random(7);
    for (int k = 0; k < 300000; ++k) {
        // bits runs from 1 to 27, and the forced top bit gives m exactly that many significant
        // bits: bits 3 gives m in 4..7. The ldexp below puts that top bit at 2^exponent, with
        // exponent in −250..249.
        const int bits = 1 + static_cast<int>(random() % 27);
        const std::uint64_t m = random() >> (64 - bits) | std::uint64_t{1} << (bits - 1);
        const int exponent = static_cast<int>(random() % 500) - 250;
        double v = std::ldexp(static_cast<double>(m), exponent - bits + 1);
        v = random() & 1 ? -v : v;
        expect_same_as_pow<2>(v);
        expect_same_as_pow<3>(v);
        expect_same_as_pow<4>(v);
        const double decimal = static_cast<double>(random() % 100000) / 1000;
        expect_same_as_pow<3>(decimal);
    }
    for (const double v :
         {0.0, -0.0, 1e-320, -1e-320, 1e300, -1e300, 1e200, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        expect_same_as_pow<2>(v);
        expect_same_as_pow<3>(v);
        expect_same_as_pow<4>(v);
    }
}

} // namespace
} // namespace varnock
