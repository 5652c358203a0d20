#pragma once
// Tensile strength of a lifting lug, with or without cheek plates.
#include <string>

#include "core/outcome.h"

namespace varnock {

struct LugInput {
    std::string grade = "Q235"; // Combo1
    std::string safety = "2.5"; // Text2, K
    std::string uneven = "1.5"; // Text3, K1
    std::string cheek_d = "0";  // Text4, D
    std::string cheek_t = "0";  // Text5, t1
    std::string radius;         // Text6, R
    std::string thickness;      // Text7, t
    std::string hole;           // Text8, d
    std::string load;           // Text11, Q
};

// Yield strength in MPa for the grade ("Q235" or "Q345") and plate thickness.
double lug_yield_strength(bool q345, double t);

// Writes Text9 (allowable load, whole tonnes) then Text10 (verdict); when the
// actual load fails to convert, Text9 is already written and the message
// follows. Details: fy, A, P.
CheckResult check_lug_strength(const LugInput& in);

} // namespace varnock
