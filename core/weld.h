#pragma once
// Strength of the welds that hold a lifting lug, for three mounting positions
// and two weld forms.
#include "core/check.h"

namespace varnock {

const Check& weld_check();

enum class WeldPosition { OnPlate, Lapped, Upright }; // Option1, Option2, Option3
enum class WeldForm { Cjp, Fillet };                  // Option4, Option5

// Writes Text6 (verdict, blue or red) or gives the input error and writes
// nothing. Fields the chosen case does not use are neither tested nor read.
// Details: allowable, F, sigma_M and tau (upright only), stress, SF (passed
// only).
inline CheckResult check_lug_weld(const CheckInput& in, Depth depth = Depth::Quantities)
{
    return weld_check().run(in, depth).result;
}

} // namespace varnock
