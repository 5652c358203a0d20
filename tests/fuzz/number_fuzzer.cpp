// The text operations on arbitrary bytes, against an independent reading of
// the number grammar (a state machine) and the C library's strtod, and
// against the plain forms of tests/core/number_reference.h.
//
// The whole input is the field text for leading_value and field_number. Its
// first eight bytes, taken as a double, and the ninth, taken modulo 3 as a
// count of places, drive round_half_even and number_text.
#include <cerrno>
#include <clocale>
#include <cstring>

#include "fuzz_support.h"
#include "tests/core/number_reference.h"

using namespace varnock;

namespace {

// States of the number grammar: [+-]? (digits with at most one point, at
// least one digit) ([eE] [+-]? digits)?
enum State { Start, Sign, Whole, BarePoint, Fraction, ExpMark, ExpSign, ExpDigits, Dead };

State next(State s, char c)
{
    const bool digit = c >= '0' && c <= '9';
    switch (s) {
    case Start:
        if (c == '+' || c == '-')
            return Sign;
        [[fallthrough]];
    case Sign:
        if (digit)
            return Whole;
        return c == '.' ? BarePoint : Dead;
    case Whole:
        if (digit)
            return Whole;
        if (c == '.')
            return Fraction;
        return c == 'e' || c == 'E' ? ExpMark : Dead;
    case BarePoint:
        return digit ? Fraction : Dead;
    case Fraction:
        if (digit)
            return Fraction;
        return c == 'e' || c == 'E' ? ExpMark : Dead;
    case ExpMark:
        if (c == '+' || c == '-')
            return ExpSign;
        [[fallthrough]];
    case ExpSign:
    case ExpDigits:
        return digit ? ExpDigits : Dead;
    default:
        return Dead;
    }
}

bool accepting(State s) { return s == Whole || s == Fraction || s == ExpDigits; }

// Length of the longest prefix that is a number; 0 when none is.
std::size_t longest_number(std::string_view s)
{
    State state = Start;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < s.size() && state != Dead; ++i) {
        state = next(state, s[i]);
        if (accepting(state))
            longest = i + 1;
    }
    return longest;
}

double strtod_of(std::string_view number)
{
    const std::string copy(number);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    fuzz::require(end == copy.c_str() + copy.size(), "strtod stopped early", number);
    return v;
}

bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

void check_field_number(std::string_view text)
{
    const std::string_view body = reference::trimmed(text);
    const bool grammatical = !body.empty() && longest_number(body) == body.size();

    const std::optional<double> got = field_number(text);
    if (!grammatical) {
        fuzz::require(!got, "field_number accepts a text outside the grammar", text);
        return;
    }
    const double expected = strtod_of(body);
    if (!std::isfinite(expected)) {
        fuzz::require(!got, "field_number accepts a number beyond the double range", text);
        return;
    }
    fuzz::require(got.has_value(), "field_number rejects a grammatical number", text);
    fuzz::require(same(*got, expected), "field_number is not the nearest double", text);
}

void check_leading_value(std::string_view text)
{
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            packed.push_back(c);
    const std::size_t n = longest_number(packed);
    double expected = n == 0 ? 0.0 : strtod_of(std::string_view(packed).substr(0, n));

    double got = 0;
    try {
        got = leading_value(text);
    } catch (...) {
        fuzz::fail("leading_value threw", text);
    }
    // No leading number is the value 0, whatever sign strtod might give it.
    fuzz::require(n == 0 ? got == 0 : same(got, expected),
                  "leading_value is not the nearest double", text);
}

// number_text of a finite value: 15 significant digits, correctly rounded,
// in its canonical form, and parsed back by field_number.
void check_number_text(double value)
{
    const std::string text = number_text(value);
    fuzz::require(!text.empty(), "number_text gave nothing");
    const std::optional<double> back = field_number(text);

    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const double fifteen = std::strtod(buffer, nullptr);
    if (std::isfinite(fifteen)) {
        fuzz::require(back.has_value(), "number_text that field_number rejects", text);
        fuzz::require(same(*back, fifteen) || (*back == 0 && fifteen == 0),
                      "number_text is not the value to 15 significant digits", text, buffer);
    } else {
        // Within 1E+293 of the largest double, 15 digits round to a value
        // beyond the double range, which field_number rightly refuses.
        fuzz::require(!back && std::fabs(value) > 1.7976931348623e308,
                      "number_text of a finite value beyond the double range", text);
    }

    if (fifteen == 0) {
        fuzz::require(text == "0", "zero not written as 0", text);
        return;
    }
    // Canonical form: sign, first digit not 0 (or "0." for a plain fraction),
    // no trailing zeros after a point, the exponent only outside -4..14.
    std::string_view t = text;
    if (t[0] == '-')
        t.remove_prefix(1);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    const std::size_t e = t.find('E');
    std::string_view mantissa = t.substr(0, e);
    if (exponent >= -4 && exponent <= 14) {
        fuzz::require(e == std::string_view::npos, "plain value written with an exponent", text);
        if (exponent < 0)
            fuzz::require(t.substr(0, 2) == "0.", "fraction without its leading 0", text);
        else
            fuzz::require(t[0] != '0', "leading zero", text);
    } else {
        fuzz::require(e != std::string_view::npos, "value beyond the plain range without exponent",
                      text);
        const std::string_view exp = t.substr(e + 1);
        fuzz::require(exp.size() >= 3 && (exp[0] == '+' || exp[0] == '-'),
                      "exponent without sign or two digits", text);
        fuzz::require(exp.size() == 3 || exp[1] != '0', "exponent padded beyond two digits", text);
        fuzz::require(mantissa.size() == 1 || mantissa[1] == '.', "mantissa of more than one digit",
                      text);
    }
    const std::size_t point = mantissa.find('.');
    if (point != std::string_view::npos)
        fuzz::require(point + 1 < mantissa.size() && mantissa.back() != '0',
                      "trailing point or zero", text);
    std::size_t digits = 0;
    bool significant = false;
    for (char c : mantissa) {
        if (c >= '1' && c <= '9')
            significant = true;
        if (significant && c >= '0' && c <= '9')
            ++digits;
    }
    fuzz::require(digits <= 15, "more than 15 significant digits", text);
}

void check_rounding(double value, int places)
{
    const double rounded = round_half_even(value, places);
    double scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    if (!std::isfinite(value * scale))
        return; // too large to scale; callers keep such values away
    fuzz::require(std::isfinite(rounded), "round_half_even of a finite value is not finite");
    // At most half a step away, allowing for the rounding of the scaling.
    const double slack = 0.5 / scale + std::fabs(value) * 4e-16 + 1e-300;
    fuzz::require(std::fabs(rounded - value) <= slack, "round_half_even moved too far");
    // An exact tie of a whole value goes to the even neighbour.
    if (places == 0 && std::fabs(value) < 4503599627370496.0 &&
        std::fabs(value - std::trunc(value)) == 0.5)
        fuzz::require(std::fmod(rounded, 2) == 0, "tie not rounded to even");
    check_number_text(rounded);
    fuzz::require(rounded_text(value, places) == number_text(rounded),
                  "rounded_text is not the text of the rounded value", rounded_text(value, places),
                  number_text(rounded));
}

// The fast conversions give what their plain forms give, to the bit and to
// the character.
void check_against_plain_forms(std::string_view text, std::optional<double> value)
{
    const double lead = leading_value(text), plain_lead = reference::leading_value(text);
    fuzz::require(same(lead, plain_lead) || (lead == 0 && plain_lead == 0),
                  "leading_value differs from its plain form", text);
    const std::optional<double> strict = field_number(text), plain = reference::field_number(text);
    fuzz::require(strict.has_value() == plain.has_value() && (!strict || same(*strict, *plain)),
                  "field_number differs from its plain form", text);
    if (value && std::isfinite(*value))
        fuzz::require(number_text(*value) == reference::number_text(*value),
                      "number_text differs from its plain form", number_text(*value),
                      reference::number_text(*value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_field_number(text);
    check_leading_value(text);
    std::optional<double> value;
    if (size >= 8) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        value = bits;
    }
    check_against_plain_forms(text, value);
    if (size >= 9)
        check_against_plain_forms({}, round_half_even(*value, data[8] % 3));
    fuzz::require(text_equals(text, text), "text not equal to itself", text);

    if (size >= 9) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) {
            check_number_text(value);
            check_rounding(value, data[8] % 3);
        }
    }
    // The value of the text itself, as a field would hand it on.
    const double lead = leading_value(text);
    if (std::isfinite(lead)) {
        check_number_text(lead);
        check_rounding(lead, size % 3);
    }
    return 0;
}
