#include "core/number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include "core/float_chars.h"

namespace varnock {

std::string InputError::prompt() const
{
    std::string text(first);
    if (second) {
        text += '\n';
        text += *second;
    }
    return text;
}

InputError invalid_input_error() { return {"输入参数存在字符或空格等", " 非数字数值,请重新输入!"}; }

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of a text that is a number: an optional sign, digits
// with at most one point (at least one digit), then an optional exponent
// (a mark, an optional sign, at least one digit). Its significant digits and
// power of ten are gathered on the way for the one-step conversion.
struct Number {
    std::size_t length = 0; // 0 when the text starts with no number
    bool negative = false;
    std::uint64_t digits = 0; // the significant digits, while there are at most 19
    int count = 0;            // significant digits
    long exponent = 0;        // of ten, applied to digits
    bool huge_exponent = false;
};

Number scan_number(std::string_view s)
{
    Number n;
    const char* p = s.data();
    const char* const end = p + s.size();
    if (p < end && (*p == '+' || *p == '-'))
        n.negative = *p++ == '-';
    const char* const start = p;
    while (p < end && *p == '0') // leading zeros
        ++p;
    const char* first = p;
    for (; p < end && is_digit(*p); ++p)
        n.digits = n.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    long count = p - first;
    bool any = p > start;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        if (count == 0) { // zeros after the point before the first significant digit
            while (p < end && *p == '0')
                ++p;
            n.exponent -= p - fraction;
        }
        first = p;
        for (; p < end && is_digit(*p); ++p)
            n.digits = n.digits * 10 + static_cast<std::uint64_t>(*p - '0');
        count += p - first;
        n.exponent -= p - first;
        any = any || p > fraction;
    }
    if (!any)
        return n;
    // Beyond 19 digits the gathered ones have wrapped: the slow way then.
    n.count = count > 19 ? 20 : static_cast<int>(count);
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negative = false;
        if (q < end && (*q == '+' || *q == '-'))
            negative = *q++ == '-';
        if (q < end && is_digit(*q)) {
            long e = 0;
            for (; q < end && is_digit(*q); ++q) {
                if (e < 100000)
                    e = e * 10 + (*q - '0');
                else
                    n.huge_exponent = true;
            }
            n.exponent += negative ? -e : e;
            p = q;
        }
    }
    n.length = static_cast<std::size_t>(p - s.data());
    return n;
}

// Is the decimal number (already checked against the grammar) of magnitude
// at least 1? Decides between overflow and underflow when from_chars reports
// the value out of range.
bool magnitude_at_least_one(std::string_view s)
{
    std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    long long position = 0; // decimal exponent of the first nonzero digit + 1
    bool seen_point = false;
    bool found = false;
    long long digits_before_point = 0;
    long long leading_zeros_after_point = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            seen_point = true;
            continue;
        }
        if (!found) {
            if (s[i] != '0') {
                found = true;
                if (seen_point)
                    position = -leading_zeros_after_point;
            } else if (seen_point) {
                ++leading_zeros_after_point;
            }
        }
        if (found && !seen_point)
            ++digits_before_point;
    }
    if (!found)
        return false;
    if (digits_before_point > 0)
        position = digits_before_point;
    long long exponent = 0;
    if (i < s.size()) {
        ++i;
        bool negative = false;
        if (s[i] == '+' || s[i] == '-')
            negative = s[i++] == '-';
        for (; i < s.size(); ++i) {
            if (exponent < 1'000'000'000'000LL)
                exponent = exponent * 10 + (s[i] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    return position + exponent > 0;
}

// The double nearest to a grammatical decimal text; +/-infinity when it is
// beyond the double range.
double nearest_double(std::string_view s)
{
    bool negative = s[0] == '-';
    std::string_view body = (s[0] == '+' || s[0] == '-') ? s.substr(1) : s;
    double value = 0;
    auto [end, ec] = float_chars::from_chars(body.data(), body.data() + body.size(), value);
    if (ec == std::errc::result_out_of_range) {
        value = magnitude_at_least_one(body) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        // from_chars takes no form that lacks a digit before the exponent
        // ('.5' and '5.' are fine); the grammar never hands one over.
        value = 0;
    }
    return negative ? -value : value;
}

// The value of the number scanned at the start of s. The short decimals
// fields hold ('60', '5.9', '0.001', '1e8') take one step: when the digits
// make an integer of at most 2^53 and the power of ten is at most 10^22,
// both are exact doubles and one multiplication or division rounds
// correctly to the nearest double.
double value_of(const Number& n, std::string_view s)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n.count == 0)
        return n.negative ? -0.0 : 0.0;
    if (n.count <= 19 && !n.huge_exponent && n.digits <= (std::uint64_t{1} << 53) &&
        n.exponent >= -22 && n.exponent <= 22) {
        const double m = static_cast<double>(n.digits);
        const double value = n.exponent < 0 ? m / kPowers[-n.exponent] : m * kPowers[n.exponent];
        return n.negative ? -value : value;
    }
    return nearest_double(s.substr(0, n.length));
}

} // namespace

double leading_value_of_other(std::string_view text)
{
    bool blank = false;
    for (const char c : text)
        blank = blank || c == ' ' || c == '\t' || c == '\n';
    if (!blank) { // most texts: read as they stand
        const Number n = scan_number(text);
        return n.length == 0 ? 0.0 : value_of(n, text);
    }
    // The number is read from the text's first characters once blanks are
    // dropped; a short copy of them holds it unless the number runs to the
    // copy's end, where what follows could still belong to it.
    char head[64];
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i < text.size() && kept < sizeof head; ++i)
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n')
            head[kept++] = text[i];
    bool more = false;
    for (; i < text.size() && !more; ++i)
        more = text[i] != ' ' && text[i] != '\t' && text[i] != '\n';
    std::string_view s(head, kept);
    Number n = scan_number(s);
    std::string packed;
    if (more && n.length + 3 > kept) { // an exponent mark, a sign and a digit
        packed.reserve(text.size());
        for (char c : text)
            if (c != ' ' && c != '\t' && c != '\n')
                packed.push_back(c);
        s = packed;
        n = scan_number(s);
    }
    return n.length == 0 ? 0.0 : value_of(n, s);
}

std::optional<double> field_number_of_other(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    std::size_t end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    std::string_view body = text.substr(begin, end - begin);
    const Number n = scan_number(body);
    if (body.empty() || n.length != body.size())
        return std::nullopt;
    double value = value_of(n, body);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

FieldValue field_value_of_other(std::string_view text)
{
    const std::optional<double> strict = field_number(text);
    return {strict, strict ? *strict : leading_value(text)};
}

namespace {

// std::nearbyint in the default rounding mode, ties to even, without a call
// to the library: below 2^52 adding 2^52 leaves no fraction bits, so the sum
// is rounded to a whole number, and subtracting it again is exact. The sign
// is the value's, also for a zero.
double nearest_whole(double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 0x1p52))
        return value; // whole already, or not finite
    return std::copysign((magnitude + 0x1p52) - 0x1p52, value);
}

} // namespace

double round_half_even(double value, int places)
{
    double scale = 1.0;
    for (int i = 0; i < places; ++i)
        scale *= 10.0;
    const double product = value * scale;
    // A value this large is already whole; scaling it must not overflow.
    if (!std::isfinite(product))
        return value;
    return nearest_whole(product) / scale;
}

namespace {

// The digits of a whole number below 10^15.
char* write_whole(char* o, char* end, double magnitude)
{
    return std::to_chars(o, end, static_cast<std::uint64_t>(magnitude)).ptr;
}

// The decimal digits / 10^places, at most 4 places, trailing zeros dropped
// (and the point with them when no place is left), written from the last
// digit back to end: where the text starts. Room for 16 digits and a point.
char* write_places_back(char* end, std::uint64_t digits, int places)
{
    int shown = places;
    while (shown > 0 && digits % 10 == 0) {
        digits /= 10;
        --shown;
    }
    char* p = end;
    for (int i = 0; i < shown; ++i) {
        *--p = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    if (shown > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    return p;
}

// A figure rounded to a few places, as most result boxes show, is its digits
// at that many places when they read back to the value: no other decimal of
// at most 15 digits lies as near. Nullptr when no 1 to 4 places do.
char* write_few_places(char* o, double magnitude)
{
    if (magnitude < 1e-4 || magnitude >= 1e14)
        return nullptr;
    static constexpr double kScales[] = {1e1, 1e2, 1e3, 1e4};
    for (int places = 1; places <= 4; ++places) {
        const double scale = kScales[places - 1];
        const double whole = nearest_whole(magnitude * scale);
        if (whole >= 1e15) // more than 15 digits
            return nullptr;
        if (whole / scale != magnitude)
            continue;
        char text[24];
        char* const last = text + sizeof text;
        return std::copy(write_places_back(last, static_cast<std::uint64_t>(whole), places), last,
                         o);
    }
    return nullptr;
}

// A value's significant digits, without trailing zeros, and the power of ten
// of the first: 0.00125 is "125" and -3.
struct Significant {
    char digits[20];
    std::size_t count;
    int exponent;
};

// The significant digits rounded to 15. The shortest digits that read back
// to the value are those whenever they are no more than 15, as decimals of 15
// digits lie further apart than doubles; a subnormal holds fewer digits than
// that, and longer forms are rounded to 15.
Significant significant_digits(double magnitude)
{
    char buf[48];
    char* end = float_chars::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    char* mark = std::find(buf, end, 'e');
    if (mark - buf > 16 || magnitude < std::numeric_limits<double>::min()) {
        end = float_chars::to_chars(buf, buf + sizeof buf, magnitude, 14).ptr;
        mark = std::find(buf, end, 'e');
    }
    Significant s{};
    for (const char* p = buf; p < mark; ++p)
        if (*p != '.')
            s.digits[s.count++] = *p;
    while (s.count > 1 && s.digits[s.count - 1] == '0')
        --s.count;
    const char* e = mark + 1;
    const bool negative_exponent = *e == '-';
    if (*e == '+' || *e == '-')
        ++e;
    std::from_chars(e, end, s.exponent);
    if (negative_exponent)
        s.exponent = -s.exponent;
    return s;
}

// As a plain decimal: "0.00125", "1250", "12.5".
char* write_plain(char* o, const Significant& s)
{
    if (s.exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -s.exponent - 1, '0');
        return std::copy_n(s.digits, s.count, o);
    }
    const std::size_t whole = static_cast<std::size_t>(s.exponent) + 1;
    if (s.count <= whole) {
        o = std::copy_n(s.digits, s.count, o);
        return std::fill_n(o, whole - s.count, '0');
    }
    o = std::copy_n(s.digits, whole, o);
    *o++ = '.';
    return std::copy_n(s.digits + whole, s.count - whole, o);
}

// As mantissa and exponent: "1.25E-05", "1E+15".
char* write_scientific(char* o, char* end, const Significant& s)
{
    *o++ = s.digits[0];
    if (s.count > 1) {
        *o++ = '.';
        o = std::copy_n(s.digits + 1, s.count - 1, o);
    }
    *o++ = 'E';
    *o++ = s.exponent < 0 ? '-' : '+';
    const int magnitude_of_exponent = s.exponent < 0 ? -s.exponent : s.exponent;
    if (magnitude_of_exponent < 10)
        *o++ = '0';
    return std::to_chars(o, end, magnitude_of_exponent).ptr;
}

} // namespace

std::string number_text(double value)
{
    if (std::isnan(value))
        return "NaN"; // never shown: calculations stop before a non-finite figure
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    if (value == 0)
        return "0";

    char out[48];
    char* const end = out + sizeof out;
    char* o = out;
    if (value < 0)
        *o++ = '-';
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15 && magnitude == static_cast<double>(static_cast<std::uint64_t>(magnitude)))
        return std::string(out, write_whole(o, end, magnitude));
    if (char* const few = write_few_places(o, magnitude))
        return std::string(out, few);
    const Significant s = significant_digits(magnitude);
    o = s.exponent >= -4 && s.exponent <= 14 ? write_plain(o, s) : write_scientific(o, end, s);
    return std::string(out, o);
}

std::string rounded_text(double value, int places)
{
    // The rounding's whole number, below 10^15, holds the digits: its value
    // over 10^places is the double number_text would be given, and no decimal
    // of fewer places lies as near it, so those digits without trailing zeros
    // are what number_text finds for it.
    static constexpr double kScales[] = {1e0, 1e1, 1e2};
    if (places >= 0 && places <= 2) {
        const double whole = nearest_whole(value * kScales[places]);
        if (std::fabs(whole) < 1e15) { // not for infinity or NaN
            char text[24];
            char* const last = text + sizeof text;
            char* first =
                write_places_back(last, static_cast<std::uint64_t>(std::fabs(whole)), places);
            if (whole < 0)
                *--first = '-';
            return std::string(first, last);
        }
    }
    return number_text(round_half_even(value, places));
}

} // namespace varnock
