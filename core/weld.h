#pragma once
// Strength of the welds that hold a lifting lug, for three mounting positions
// and two weld forms.
#include <string>

#include "core/check.h"
#include "core/outcome.h"

namespace varnock {

enum class WeldPosition { OnPlate, Lapped, Upright }; // Option1, Option2, Option3
enum class WeldForm { Cjp, Fillet };                  // Option4, Option5

// The field texts and the two choices, as weld_check() describes them; a new
// record holds their defaults.
struct WeldInput {
    std::string strength; // σb (MPa)
    std::string load;     // P (T)
    std::string length;   // L (mm)
    std::string plate;    // d (mm), CJP only
    std::string leg;      // K (mm), fillet only
    std::string offset;   // b (mm), upright only
    WeldPosition position = WeldPosition::OnPlate;
    WeldForm form = WeldForm::Cjp;
    WeldInput();
};

// The form actually checked: a lapped lug is always fillet-welded.
WeldForm effective_weld_form(WeldPosition position, WeldForm form);

// Writes Text6 (verdict, blue or red) or gives the input error and writes
// nothing. Fields the chosen case does not use are neither tested nor read.
// Details: allowable, F, sigma_M and tau (upright only), stress, SF (passed
// only).
CheckResult check_lug_weld(const WeldInput& in);

} // namespace varnock
