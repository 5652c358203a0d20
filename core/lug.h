#pragma once
// Tensile strength of a lifting lug, with or without cheek plates.
#include "core/check.h"

namespace varnock {

const Check& lug_check();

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
inline CheckResult check_lug_strength(const CheckInput& in, Depth depth = Depth::Quantities)
{
    return lug_check().run(in, depth).result;
}

} // namespace varnock
