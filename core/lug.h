#pragma once
// Tensile strength of a lifting lug, with or without cheek plates.
#include <string>
#include <string_view>

#include "core/check.h"
#include "core/outcome.h"

namespace varnock {

// The field texts (Combo1, Text2..Text8, Text11), as lug_check() describes
// them; a new record holds their default texts. LugInput owns its texts,
// LugView sees texts kept elsewhere.
template <class T> struct LugRecord {
    using Text = T;
    Text grade;     // Combo1
    Text safety;    // K
    Text uneven;    // K1
    Text cheek_d;   // D
    Text cheek_t;   // t1
    Text radius;    // R
    Text thickness; // t
    Text hole;      // d
    Text load;      // Q
    LugRecord();
};
using LugInput = LugRecord<std::string>;
using LugView = LugRecord<FieldText>;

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
CheckResult check_lug_strength(const LugView& in, Depth depth = Depth::Quantities);
CheckResult check_lug_strength(const LugInput& in);

} // namespace varnock
