#pragma once
// Strength of the welds that hold a lifting lug, for three mounting positions
// and two weld forms.
#include <string>
#include <string_view>

#include "core/check.h"
#include "core/outcome.h"

namespace varnock {

enum class WeldPosition { OnPlate, Lapped, Upright }; // Option1, Option2, Option3
enum class WeldForm { Cjp, Fillet };                  // Option4, Option5

// The field texts and the two choices, as weld_check() describes them; a new
// record holds their defaults. WeldInput owns its texts, WeldView sees texts
// kept elsewhere.
template <class T> struct WeldRecord {
    using Text = T;
    Text strength; // σb (MPa)
    Text load;     // P (T)
    Text length;   // L (mm)
    Text plate;    // d (mm), CJP only
    Text leg;      // K (mm), fillet only
    Text offset;   // b (mm), upright only
    WeldPosition position = WeldPosition::OnPlate;
    WeldForm form = WeldForm::Cjp;
    WeldRecord();
};
using WeldInput = WeldRecord<std::string>;
using WeldView = WeldRecord<FieldText>;

// The form actually checked: a lapped lug is always fillet-welded.
WeldForm effective_weld_form(WeldPosition position, WeldForm form);

// Writes Text6 (verdict, blue or red) or gives the input error and writes
// nothing. Fields the chosen case does not use are neither tested nor read.
// Details: allowable, F, sigma_M and tau (upright only), stress, SF (passed
// only).
CheckResult check_lug_weld(const WeldView& in, Depth depth = Depth::Quantities);
CheckResult check_lug_weld(const WeldInput& in);

} // namespace varnock
