#pragma once
// acos, sin and tan for the formulas. The desktop build takes its C library's
// (glibc's). The browser build's C library (musl) gives another double in
// the last bit for a few per cent of arguments; computed in binary128 long
// double and rounded once, the value is the correctly rounded one, which is
// glibc's for all but a few arguments in a thousand.
#include <cfloat>
#include <cmath>

namespace varnock {

#if LDBL_MANT_DIG == 113 && !defined(__GLIBC__)
inline double acos_of(double x)
{
    return static_cast<double>(std::acos(static_cast<long double>(x)));
}
inline double sin_of(double x)
{
    return static_cast<double>(std::sin(static_cast<long double>(x)));
}
inline double tan_of(double x)
{
    return static_cast<double>(std::tan(static_cast<long double>(x)));
}
#else
inline double acos_of(double x) { return std::acos(x); }
inline double sin_of(double x) { return std::sin(x); }
inline double tan_of(double x) { return std::tan(x); }
#endif

} // namespace varnock
