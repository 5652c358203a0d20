#pragma once
// Tensile strength of a lifting lug, with or without cheek plates.
#include <string>

#include "core/check.h"
#include "core/outcome.h"

namespace varnock {

// The field texts (Combo1, Text2..Text8, Text11), as lug_check() describes
// them; a new record holds their default texts.
struct LugInput {
    std::string grade;     // Combo1
    std::string safety;    // K
    std::string uneven;    // K1
    std::string cheek_d;   // D
    std::string cheek_t;   // t1
    std::string radius;    // R
    std::string thickness; // t
    std::string hole;      // d
    std::string load;      // Q
    LugInput();
};

// Yield strength in MPa for the grade ("Q235" or "Q345") and plate thickness.
double lug_yield_strength(bool q345, double t);

// The row of the yield strength table a thickness falls in: above < t <= upto,
// with no lower bound in the first row (-inf) and no upper one in the last
// (+inf).
struct YieldRow {
    double above, upto, fy;
};
YieldRow lug_yield_row(bool q345, double t);

// Writes Text9 (allowable load, whole tonnes) then Text10 (verdict); when the
// actual load fails to convert, Text9 is already written and the message
// follows. Details: fy, A, P, Q.
CheckResult check_lug_strength(const LugInput& in);

} // namespace varnock
