#include "core/float_chars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace varnock::float_chars {

std::from_chars_result c_from_chars(const char* first, const char* last, double& value)
{
    const std::string text(first, last); // strtod needs the end marked
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    // Out of range: an infinite reading, or zero from a text with a digit
    // other than 0 before its exponent.
    bool nonzero = false;
    for (const char* p = first; p < stop && *p != 'e' && *p != 'E'; ++p)
        nonzero = nonzero || (*p >= '1' && *p <= '9');
    if (std::isinf(read) || (read == 0 && nonzero))
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

std::to_chars_result c_to_chars(char* first, char* last, double value, int precision)
{
    const int n =
        std::snprintf(first, static_cast<std::size_t>(last - first), "%.*e", precision, value);
    if (n < 0 || n >= last - first)
        return {last, std::errc::value_too_large};
    return {first + n, std::errc()};
}

std::to_chars_result c_to_chars(char* first, char* last, double value)
{
    // The fewest digits that read back to the value, each form rounded
    // correctly; 17 always do.
    for (int precision = 0; precision < 16; ++precision) {
        const std::to_chars_result r = c_to_chars(first, last, value, precision);
        if (r.ec != std::errc() || std::strtod(first, nullptr) == value)
            return r;
    }
    return c_to_chars(first, last, value, 16);
}

} // namespace varnock::float_chars
