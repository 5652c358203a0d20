// The C-library stand-ins for floating-point <charconv>, which the browser
// build uses, against <charconv> itself.
#include "core/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace varnock {
namespace {

// Writes v through float_chars::c_to_chars into a 64-byte buffer: a negative precision picks the
// shortest-form overload, any other value the overload with that many digits after the point.
std::string c_text(double v, int precision = -1)
{
    char buf[64];
    const std::to_chars_result r =
        precision < 0 ? float_chars::c_to_chars(buf, buf + sizeof buf, v)
                      : float_chars::c_to_chars(buf, buf + sizeof buf, v, precision);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

// The reference text: std::to_chars in scientific format, with the same choice between the
// shortest form and a fixed precision as c_text.
std::string std_text(double v, int precision = -1)
{
    char buf[64];
    const std::to_chars_result r =
        precision < 0
            ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
            : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
    return std::string(buf, r.ptr);
}

TEST(FloatChars, WritesAsCharconvDoes)
{
    // By hand: the shortest forms, and 15 significant digits.
    EXPECT_EQ(c_text(100), "1e+02");
    // The shortest form of 0.1 needs one digit, so there is no decimal point, and the exponent
    // still takes two digits.
    EXPECT_EQ(c_text(0.1), "1e-01");
    EXPECT_EQ(c_text(5.877551020408164), "5.877551020408164e+00");
    // A precision of 14 gives 15 significant digits, one before the point and 14 after, and 0.666…
    // rounds its last digit up to 7.
    EXPECT_EQ(c_text(2.0 / 3, 14), "6.66666666666667e-01");
    EXPECT_EQ(c_text(std::numeric_limits<double>::denorm_min()), "5e-324");

    // Random bit patterns: every finite double is as likely as its exponent.
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        // Random 64-bit patterns spread evenly over the exponent field; fabs clears the sign bit,
        // and the all-ones exponent (infinity, NaN) is skipped below.
        const double v = std::fabs(std::bit_cast<double>(random()));
        if (!std::isfinite(v))
            continue;
        // The bit pattern is streamed so that a failing value can be rebuilt exactly.
        ASSERT_EQ(c_text(v), std_text(v)) << std::bit_cast<std::uint64_t>(v);
        ASSERT_EQ(c_text(v, 14), std_text(v, 14)) << std::bit_cast<std::uint64_t>(v);
    }
    // Short decimals, where the shortest form and ties matter most.
    for (int i = 0; i < 200000; ++i) {
        // Decimals from 0 to 9999.999 with at most three places: random() % 10000000, then divided
        // by 1000.
        const double v = static_cast<double>(random() % 10000000) / 1000.0;
        ASSERT_EQ(c_text(v), std_text(v)) << v;
    }
}

TEST(FloatChars, ReadsAsCharconvDoes)
{
    struct Case {
        const char* text;
        std::errc ec;
        double value; // when read
    };
    const Case cases[] = {
        {"60", std::errc(), 60},
        {"2.5", std::errc(), 2.5},
        {"1e-310", std::errc(), 1e-310}, // subnormal, still read
        {"4.9e-324", std::errc(), std::numeric_limits<double>::denorm_min()},
        {"2e-324", std::errc::result_out_of_range, 0}, // rounds to zero
        {"1e-400", std::errc::result_out_of_range, 0},
        {"1.8e308", std::errc::result_out_of_range, 0},
        {"1e400", std::errc::result_out_of_range, 0},
        {"0.000e999", std::errc(), 0}, // zero written with a huge exponent
        {"0", std::errc(), 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that an out-of-range read can be seen to leave the output untouched.
        double got = -1;
        const std::from_chars_result r =
            float_chars::c_from_chars(c.text, c.text + std::strlen(c.text), got);
        EXPECT_EQ(r.ec, c.ec) << c.text;
        // Even out of range, the whole text counts as read.
        EXPECT_EQ(r.ptr, c.text + std::strlen(c.text)) << c.text;
        if (c.ec == std::errc()) {
            EXPECT_EQ(got, c.value) << c.text;
        } else {
            EXPECT_EQ(got, -1) << c.text << ": left as it was";
        }
    }

    std::mt19937_64 random(13);
    char buf[64];
    for (int i = 0; i < 100000; ++i) {
        const double v = std::fabs(std::bit_cast<double>(random()));
        if (!std::isfinite(v))
            continue;
        // 17 digits, and the digits cut to fewer, which fall between doubles.
        const int digits = static_cast<int>(random() % 18);
        const int n = std::snprintf(buf, sizeof buf, "%.*e", digits, v);
        double mine = 0, theirs = 0;
        const auto a = float_chars::c_from_chars(buf, buf + n, mine);
        // The general format accepts both the fixed and the exponent forms that snprintf writes.
        const auto b = std::from_chars(buf, buf + n, theirs, std::chars_format::general);
        ASSERT_EQ(a.ec, b.ec) << buf;
        if (a.ec == std::errc()) {
            // Compared bit for bit, so that no difference in rounding, however small, goes
            // unnoticed.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(mine), std::bit_cast<std::uint64_t>(theirs))
                << buf;
        }
    }
}

} // namespace
} // namespace varnock
