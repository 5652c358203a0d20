/*
 * Tests the number routines. leading_value reads the longest leading number after dropping blanks.
 * field_number accepts only a whole trimmed decimal. round_half_even rounds to a number of places
 * with ties to even, number_text writes at most fifteen significant digits with E notation outside
 * a fixed range, and rounded_text does both. Fixed tables pin the edge cases, while seeded random
 * runs hold the routines against std::nearbyint and the plain forms in number_reference.h, so any
 * faster form must agree bit for bit, sign of zero included. It also checks field_value's paired
 * reading, exact text_equals and how InputError joins its texts.
 */
#include "core/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "tests/core/number_reference.h"

using namespace varnock;

TEST(LeadingValue, ReadsTheLongestLeadingNumber)
{
    // Blanks, tabs and line feeds are dropped before reading, so 1 2 is 12 and 1 e 3 is 1000. Any
    // other character ends the number, and a dangling exponent as in 2e+ is ignored. Text with no
    // leading digit reads as 0, as do full-width digits, hex and the ideographic space.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {" 12.5 mm", 12.5}, {"1 2", 12},    {"3abc", 3},   {"-4", -4},      {".5", 0.5},
        {"1.2.3", 1.2},     {"1,5", 1},     {"2e3", 2000}, {"abc", 0},      {"", 0},
        {"-", 0},           {".", 0},       {"0", 0},      {"-1", -1},      {"0.001", 0.001},
        {"1abc", 1},        {"2e", 2},      {"2e+", 2},    {"2E-1x", 0.2},  {"\t1\n2 .5", 12.5},
        {"+7", 7},          {"5.", 5},      {"e5", 0},     {"-.5e1", -5},   {"0x10", 0},
        {"１２", 0},        {"\u30001", 0}, {"1e-400", 0}, {"1 e 3", 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leading_value(c.text), c.expected) << '\'' << c.text << '\'';
}

// Overflow gives a signed infinity rather than a failure, underflow gives 0, and a mantissa and
// exponent that meet in range, as in 0.000001e310, still give 1e304.
TEST(LeadingValue, BeyondTheDoubleRangeIsInfinite)
{
    EXPECT_EQ(leading_value("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leading_value("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(leading_value("0.000001e310"), 1e304);
    EXPECT_EQ(leading_value(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leading_value("0." + std::string(400, '0') + "1"), 0.0);
}

// Results must be the correctly rounded double, the same as the literal: 9007199254740993 lies
// midway between two doubles and goes to the even one, and the smallest subnormal is reachable.
TEST(LeadingValue, IsTheNearestDouble)
{
    EXPECT_EQ(leading_value("0.1"), 0.1);
    EXPECT_EQ(leading_value("2.675"), 2.675);
    EXPECT_EQ(leading_value("9007199254740993"), 9007199254740992.0); // tie to even
    EXPECT_EQ(leading_value("4.9e-324"), std::numeric_limits<double>::denorm_min());
}

TEST(FieldNumber, AcceptsPlainDecimalsOnly)
{
    // Only surrounding blanks and tabs are trimmed. Line feeds, inner blanks, units, a second
    // point, a bare exponent, hex, inf, nan and values beyond the double range are refused. An
    // underflow such as 1e-400 is accepted as 0.
    const struct {
        const char* text;
        double expected;
    } accepted[] = {
        {"  7  ", 7}, {"+7", 7},     {"7.", 7},  {"1e3", 1000},      {"1E+03", 1000},
        {"5", 5},     {".5", 0.5},   {"05", 5},  {"\t-2.5\t", -2.5}, {"1e-400", 0},
        {"-0", 0},    {"2.2e1", 22}, {"0.0", 0},
    };
    for (const auto& c : accepted) {
        auto value = field_number(c.text);
        ASSERT_TRUE(value.has_value()) << '\'' << c.text << '\'';
        EXPECT_EQ(*value, c.expected) << '\'' << c.text << '\'';
    }
    const char* refused[] = {"",    "   ",  "7 7", "7mm", "7.5.1", "1e400", "-1e400", "abc",
                             ".",   "+",    "1e",  "1e+", "e3",    "\n7",   "7\n",    "１２",
                             "1,5", "0x10", "1d3", "--1", "+-1",   "inf",   "nan"};
    for (const char* text : refused)
        EXPECT_FALSE(field_number(text).has_value()) << '\'' << text << '\'';
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour)
{
    // Rounding follows the scaled double, not the decimal text: 2.675·100 comes out as exactly
    // 267.5 and goes to 268, while 1.005·100 falls just below 100.5 and gives 1.
    const struct {
        double value;
        int places;
        double expected;
    } cases[] = {
        {2.5, 0, 2},      {3.5, 0, 4},      {-2.5, 0, -2},    {-3.5, 0, -4},
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {12.30, 2, 12.3}, {123.456, 2, 123.46},
        {2.675, 2, 2.68}, {1.005, 2, 1},    {5.877, 0, 6},    {1.25, 1, 1.2},
        {1.35, 1, 1.4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(round_half_even(c.value, c.places), c.expected) << c.value << " @" << c.places;
    // −0.4 rounds to a negative zero, and number_text writes it without a sign.
    EXPECT_EQ(number_text(round_half_even(-0.4, 0)), "0");
    EXPECT_EQ(round_half_even(1.7e308, 2), 1.7e308); // no overflow while scaling
}

TEST(RoundHalfEven, IsTheLibraryRoundingToTheLastBit)
{
    // Halves, near halves, signed zeros and every magnitude, against
    // nearbyint of the scaled value.
    std::mt19937_64 random(11);
    // Magnitudes from 1e-12 to 1e17 reach past 2^52, where every double is already whole.
    std::uniform_real_distribution<double> exponent(-12, 17);
    for (int k = 0; k < 200000; ++k) {
        const int places = k % 3;
        const double scale = places == 0 ? 1 : places == 1 ? 10 : 100;
        double v = std::pow(10.0, exponent(random));
        // Every k of the form 4n+1 becomes a tie, every 4n+2 the double just below toward zero,
        // and odd k are negated, so ties, near ties and both signs all occur.
        if (k % 4 == 1)
            v = (std::floor(v) + 0.5) / scale; // a tie, or what is stored for one
        if (k % 4 == 2)
            v = std::nextafter(v, 0.0);
        v = k % 2 ? -v : v;
        const double want = std::nearbyint(v * scale) / scale;
        const double got = round_half_even(v, places);
        // The sign bit is compared on its own because == treats −0 and 0 as equal.
        ASSERT_EQ(std::signbit(got), std::signbit(want)) << v << " @" << places;
        ASSERT_EQ(got, want) << v << " @" << places;
    }
    // Signed zeros, −0.4, doubles beside 2^52 where the scaled value is a tie or already whole,
    // and 1e300, whose scaled value stays finite.
    for (const double v : {0.0, -0.0, 0.4, -0.4, 0x1p52 - 0.5, -(0x1p52 - 0.5), 0x1p52 + 1,
                           4503599627370495.5, -4503599627370495.5, 1e300})
        for (int places = 0; places <= 2; ++places) {
            const double scale = places == 0 ? 1 : places == 1 ? 10 : 100;
            const double want = std::nearbyint(v * scale) / scale;
            EXPECT_EQ(std::signbit(round_half_even(v, places)), std::signbit(want)) << v;
            EXPECT_EQ(round_half_even(v, places), want) << v << " @" << places;
        }
}

TEST(NumberText, WritesAtMostFifteenSignificantDigits)
{
    // Plain notation covers first-digit exponents −4 through 14, with E notation and an exponent
    // of at least two digits outside. 1234567890123456 is cut to 15 digits, and 999999999999999.9
    // rounds up into 1E+15.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {12, "12"},
        {12.5, "12.5"},
        {-0.25, "-0.25"},
        {0.0001, "0.0001"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {123456789012345, "123456789012345"},
        {1234567890123456, "1.23456789012346E+15"},
        {1e15, "1E+15"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {1e100, "1E+100"},
        {-2.5e20, "-2.5E+20"},
        {100, "100"},
        {0.5, "0.5"},
        {0, "0"},
        {-0.0, "0"},
        {999999999999999.9, "1E+15"},
        {0.000123, "0.000123"},
        {1e-300, "1E-300"},
        {round_half_even(123.4, 2), "123.4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(number_text(c.value), c.expected) << c.value;
}

TEST(NumberText, RoundedTextIsTheRoundedFigureAsShown)
{
    // rounded_text must equal number_text of round_half_even, so 99.999 at two places becomes 100,
    // −0.004 becomes 0 with no sign, and 1e15 stays in E notation.
    const struct {
        double value;
        int places;
        const char* expected;
    } cases[] = {
        {2.675, 2, "2.68"},
        {1.005, 2, "1"},
        {0.05, 2, "0.05"},
        {-0.004, 2, "0"},
        {-3.5, 0, "-4"},
        {2.5, 0, "2"},
        {123.456, 2, "123.46"},
        {12.30, 2, "12.3"},
        {99.999, 2, "100"},
        {-0.25, 1, "-0.2"},
        {5e12, 2, "5000000000000"},
        {1e15, 2, "1E+15"},
        {1.7e308, 2, "1.7E+308"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rounded_text(c.value, c.places), c.expected) << c.value << " @" << c.places;
}

// The fast conversions against their plain forms, over values of every
// kind: random bit patterns (subnormals too), the rounded figures result
// boxes show, whole numbers up to and past 10^15, and field texts as people
// type them, short and long, with blanks, units and exponents.
TEST(NumberConversions, AgreeWithThePlainFormsOverManyValues)
{
    // A fixed seed makes every run draw the same values, so a failure repeats.
    std::mt19937_64 rng(15);
    auto text_equal = [](double value) {
        EXPECT_EQ(number_text(value), reference::number_text(value)) << std::hexfloat << value;
    };
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = rng();
        double value;
        // Random 64-bit patterns read as doubles reach subnormals and every exponent; NaNs and
        // infinities are skipped.
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            text_equal(value);
        // A 53-bit mantissa scaled into [0, 2), then by 10^-20 to 10^19, giving figures of the
        // sizes the result boxes show.
        const double scaled = std::ldexp(static_cast<double>(rng() >> 11), -52) *
                              std::pow(10.0, static_cast<int>(rng() % 40) - 20);
        for (int places = 0; places <= 2; ++places) {
            text_equal(round_half_even(scaled, places));
            for (const double v : {scaled, -scaled, value})
                if (std::isfinite(v)) {
                    // Checked for the scaled value, its negation and the raw bit pattern, at each
                    // of zero to two places.
                    EXPECT_EQ(rounded_text(v, places),
                              reference::number_text(round_half_even(v, places)))
                        << std::hexfloat << v << " @" << places;
                }
        }
        // Whole numbers below 2·10^16 cross the switch to E notation at 10^15, and hundredths
        // below 1000 mimic two-place figures.
        text_equal(static_cast<double>(rng() % 20000000000000000ull));
        text_equal(static_cast<double>(rng() % 100000) / 100);
    }

    // Texts are joined from one to eight pieces, and every tenth text from up to forty. The pieces
    // mix digits, points, signs, blanks, a unit, a comma and exponents that overflow or underflow.
    const char* const pieces[] = {"0", "1",       "5",   "9",    "00",    ".",   "e",
                                  "E", "+",       "-",   " ",    "\t",    "\n",  "mm",
                                  ",", "1234567", "e22", "e-23", "E+308", "e400"};
    // Equality that also tells −0 from 0 and counts two NaNs as equal.
    auto same = [](double a, double b) {
        return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
    };
    for (int i = 0; i < 300000; ++i) {
        std::string text;
        const int count = 1 + static_cast<int>(rng() % (i % 10 == 0 ? 40 : 8));
        for (int k = 0; k < count; ++k)
            text += pieces[rng() % std::size(pieces)];
        EXPECT_TRUE(same(leading_value(text), reference::leading_value(text))) << text;
        const std::optional<double> strict = field_number(text);
        const std::optional<double> plain = reference::field_number(text);
        EXPECT_EQ(strict.has_value(), plain.has_value()) << text;
        if (strict && plain) {
            EXPECT_TRUE(same(*strict, *plain)) << text;
        }
        // Read together, the two readings are the same as read apart.
        const FieldValue both = field_value(text);
        EXPECT_TRUE(both.strict.has_value() == strict.has_value() &&
                    (!strict || same(*both.strict, *strict)) &&
                    same(both.leading, leading_value(text)))
            << text;
    }
    // Decimals of up to 25 digits around the limits of one-step conversion.
    for (int i = 0; i < 200000; ++i) {
        // Up to 19 random digits cut to a random length, the point placed anywhere and an exponent
        // from −30 to 30.
        std::string digits = std::to_string(rng() % 10000000000000000000ull);
        digits.resize(1 + rng() % digits.size());
        const int point = static_cast<int>(rng() % (digits.size() + 1));
        std::string text = (rng() % 2 ? "-" : "") + digits.substr(0, point) + "." +
                           digits.substr(point) + "e" +
                           std::to_string(static_cast<int>(rng() % 61) - 30);
        EXPECT_TRUE(same(leading_value(text), reference::leading_value(text))) << text;
        EXPECT_EQ(field_number(text), reference::field_number(text)) << text;
    }
}

TEST(TextEquality, CaseAndBlanksCount)
{
    // Comparison is exact: letter case and any leading or trailing blank make texts differ.
    EXPECT_TRUE(text_equals("Q235", "Q235"));
    EXPECT_FALSE(text_equals("q235", "Q235"));
    EXPECT_FALSE(text_equals(" Q235", "Q235"));
    EXPECT_FALSE(text_equals("Q235 ", "Q235"));
}

TEST(InputErrorPrompt, JoinsTheTwoTextsWithALineFeed)
{
    // The second text is optional; without it the prompt is the first text alone, with no line
    // feed.
    EXPECT_EQ((InputError{"A", "B"}.prompt()), "A\nB");
    EXPECT_EQ((InputError{"A", std::nullopt}.prompt()), "A");
    EXPECT_EQ(invalid_input_error().prompt(), "输入参数存在字符或空格等\n 非数字数值,请重新输入!");
}
