#include "core/number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace varnock {

std::string InputError::prompt() const { return second ? first + '\n' + *second : first; }

InputError invalid_input_error() { return {"输入参数存在字符或空格等", " 非数字数值,请重新输入!"}; }

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of s (after an optional sign at s[0]) that is
// digits with at most one point, then an optional exponent. Returns 0 when the
// prefix holds no digit.
std::size_t number_prefix(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool point = false;
    bool digits = false;
    for (; i < s.size(); ++i) {
        if (is_digit(s[i]))
            digits = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && is_digit(s[j])) {
            while (j < s.size() && is_digit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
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
    auto [end, ec] =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        value = magnitude_at_least_one(body) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        // from_chars takes no form that lacks a digit before the exponent
        // ('.5' and '5.' are fine); the grammar never hands one over.
        value = 0;
    }
    return negative ? -value : value;
}

} // namespace

double leading_value(std::string_view text)
{
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            packed.push_back(c);
    std::size_t n = number_prefix(packed);
    if (n == 0)
        return 0.0;
    return nearest_double(std::string_view(packed).substr(0, n));
}

std::optional<double> field_number(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    std::size_t end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    std::string_view body = text.substr(begin, end - begin);
    if (body.empty() || number_prefix(body) != body.size())
        return std::nullopt;
    double value = nearest_double(body);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

double round_half_even(double value, int places)
{
    double scale = 1.0;
    for (int i = 0; i < places; ++i)
        scale *= 10.0;
    const double product = value * scale;
    // A value this large is already whole; scaling it must not overflow.
    if (!std::isfinite(product))
        return value;
    // nearbyint rounds ties to even in the default rounding mode.
    return std::nearbyint(product) / scale;
}

std::string number_text(double value)
{
    if (std::isnan(value))
        return "NaN"; // never shown: calculations stop before a non-finite figure
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";

    // d.dddddddddddddde±x, correctly rounded to 15 significant digits.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string s(buf, end);
    bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    std::size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        return "0";

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            std::size_t int_len = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= int_len) {
                out += digits;
                out.append(int_len - digits.size(), '0');
            } else {
                out += digits.substr(0, int_len);
                out += '.';
                out += digits.substr(int_len);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
    return out;
}

bool text_equals(std::string_view a, std::string_view b) { return a == b; }

} // namespace varnock
