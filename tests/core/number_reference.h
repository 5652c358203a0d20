#pragma once
// Straightforward forms of the number conversions, slow and plain, for the
// tests and the number fuzzer to hold the fast ones against: the same text
// for every value, the same double for every text.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

// Length of the longest prefix that is a number: [+-]? digits with at most
// one point (at least one digit), then [eE] [+-]? digits if digits follow.
inline std::size_t number_prefix(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool point = false, digits = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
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
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9')
                ++j;
            i = j;
        }
    }
    return i;
}

// The C library's nearest double (the C locale reads '.' as the point).
inline double strtod_of(std::string_view number)
{
    const std::string copy(number);
    return std::strtod(copy.c_str(), nullptr);
}

inline double leading_value(std::string_view text)
{
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            packed.push_back(c);
    const std::size_t n = number_prefix(packed);
    return n == 0 ? 0.0 : strtod_of(std::string_view(packed).substr(0, n));
}

// The text without the blanks and tabs around it.
inline std::string_view trimmed(std::string_view text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.substr(begin, end - begin);
}

inline std::optional<double> field_number(std::string_view text)
{
    const std::string_view body = trimmed(text);
    if (body.empty() || number_prefix(body) != body.size())
        return std::nullopt;
    const double v = strtod_of(body);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// printf's 15 significant digits, then the digits laid out by hand.
inline std::string number_text(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string s = buffer;
    const std::size_t e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        return "0";
    std::string out = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0)
            return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole)
            return out + digits + std::string(whole - digits.size(), '0');
        return out + digits.substr(0, whole) + "." + digits.substr(whole);
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1)
        out += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    return out + (exponent < 0 ? "E-" : "E+") + (magnitude < 10 ? "0" : "") +
           std::to_string(magnitude);
}

} // namespace reference
