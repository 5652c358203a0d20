#pragma once
// Doubles to and from decimal text, as <charconv> gives them. A standard
// library without floating-point from_chars/to_chars (libc++ 13, which the
// browser build's compiler brings) gets them from the C library: musl's
// strtod and printf round correctly, so the results are the same. The
// C-library forms are always compiled, so that a native test can compare
// them with <charconv>.
#include <charconv>
#include <system_error>

namespace varnock::float_chars {

// std::from_chars(first, last, value, chars_format::general) for the decimal
// texts the number grammar hands over: result_out_of_range, value untouched,
// when the text is beyond the double range or rounds to zero though it has a
// digit that is not 0.
std::from_chars_result c_from_chars(const char* first, const char* last, double& value);
// std::to_chars(first, last, value, chars_format::scientific): the shortest
// form that reads back to the value; with a precision, that many digits
// after the point. `last - first` must be at least 32.
std::to_chars_result c_to_chars(char* first, char* last, double value);
std::to_chars_result c_to_chars(char* first, char* last, double value, int precision);

#if defined(__cpp_lib_to_chars)
inline std::from_chars_result from_chars(const char* first, const char* last, double& value)
{
    return std::from_chars(first, last, value, std::chars_format::general);
}
inline std::to_chars_result to_chars(char* first, char* last, double value)
{
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
inline std::to_chars_result to_chars(char* first, char* last, double value, int precision)
{
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
#else
inline std::from_chars_result from_chars(const char* first, const char* last, double& value)
{
    return c_from_chars(first, last, value);
}
inline std::to_chars_result to_chars(char* first, char* last, double value)
{
    return c_to_chars(first, last, value);
}
inline std::to_chars_result to_chars(char* first, char* last, double value, int precision)
{
    return c_to_chars(first, last, value, precision);
}
#endif

} // namespace varnock::float_chars
