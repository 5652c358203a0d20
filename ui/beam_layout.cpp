// Form6: deflection and slope of a beam with overhangs, with its curve.
#include "ui/window_layout.h"

namespace varnock::ui {

namespace {

// Every row is kRow = 375 twips tall and every field kField = 1335 wide. A left field at 1800
// therefore ends at 3135, clear of its unit at 3240, and a right field at 5520 ends at 6855, clear
// of its unit at 7080.
constexpr int kRow = 375, kField = 1335;
// Two columns of caption, field and unit. A caption is made first, so a long
// one may reach under its field; a right-hand unit reaches to the frame's
// border, no further.
constexpr int kLeftCaption = 240, kLeftField = 1800, kLeftUnit = 3240;
// The right-hand column is narrower: a caption at 4560 has only 960 twips before its field at
// 5520.
constexpr int kRightCaption = 4560, kRightField = 5520, kRightUnit = 7080;
// A caption's width runs from its own x to 120 past its field's x. That gives 1800 − 240 + 120 =
// 1680 on the left and 5520 − 4560 + 120 = 1080 on the right. Left units are a fixed 800 wide.
constexpr int kLeftWidth = kLeftField - kLeftCaption + 120, kLeftUnitWidth = 800;
// 7545 − 7080 = 465, so every right-hand unit ends at 7545, the same edge the inertia unit reaches
// with 7545 − 6945 = 600.
constexpr int kRightWidth = kRightField - kRightCaption + 120, kRightUnitWidth = 7545 - kRightUnit;
// Long right-hand captions start further left; the result captions, led by
// the widest of all (θ), further still.
constexpr int kWideCaption = 4080, kWideWidth = kRightField - kWideCaption + 120;
// Result captions get 5520 − 3960 + 120 = 1680, as wide as a left caption, against 5520 − 4080 +
// 120 = 1560 for kWideCaption.
constexpr int kResultCaption = 3960, kResultWidth = kRightField - kResultCaption + 120;
// "mm^4" is the widest unit; it starts a little left to fit the frame.
constexpr int kInertiaUnit = 6945, kInertiaUnitWidth = 7545 - kInertiaUnit;

// Each row lists its caption, unit and field in that order, so the caption is made before the
// field it reaches under; the name after the size ties a caption or unit to its field. Frames
// stack with 105-twip gaps: Frame1 ends at 120 + 3135 = 3255 and Frame3 starts at 3360. Input rows
// step 480 down to 1320, then 600. In Frame4, Text14 and Text15 are Box kinds, while Text13 beside
// them is an ordinary field.
constexpr Control kControls[] = {
    {"Frame1", Kind::Frame, "", {120, 120, 7575, 3135}},
    {"Option1", Kind::Choice, "Frame1", {360, 480, 1800, 345}},
    {"Option2", Kind::Choice, "Frame1", {4440, 360, 1800, 345}},
    {"Image1", Kind::Diagram, "Frame1", {120, 840, 7215, 2055}},
    {"Image2", Kind::Diagram, "Frame1", {120, 840, 7260, 2055}},

    {"Frame3", Kind::Frame, "", {120, 3360, 7575, 3015}},
    {"Label2", Kind::Caption, "Frame3", {kLeftCaption, 360, kLeftWidth, kRow}, 12, "Text4"},
    {"Label5", Kind::Unit, "Frame3", {kLeftUnit, 360, kLeftUnitWidth, kRow}, 12, "Text4"},
    {"Text4", Kind::Field, "Frame3", {kLeftField, 360, kField, kRow}},
    {"Label13", Kind::Caption, "Frame3", {kRightCaption, 360, kRightWidth, kRow}, 12, "Text7"},
    {"Label14", Kind::Unit, "Frame3", {kRightUnit, 360, kRightUnitWidth, kRow}, 12, "Text7"},
    {"Text7", Kind::Field, "Frame3", {kRightField, 360, kField, kRow}},
    {"Label3", Kind::Caption, "Frame3", {kLeftCaption, 840, kLeftWidth, kRow}, 12, "Text5"},
    {"Label6", Kind::Unit, "Frame3", {kLeftUnit, 840, kLeftUnitWidth, kRow}, 12, "Text5"},
    {"Text5", Kind::Field, "Frame3", {kLeftField, 840, kField, kRow}},
    {"Label15", Kind::Caption, "Frame3", {kRightCaption, 840, kRightWidth, kRow}, 12, "Text8"},
    {"Label16", Kind::Unit, "Frame3", {kRightUnit, 840, kRightUnitWidth, kRow}, 12, "Text8"},
    {"Text8", Kind::Field, "Frame3", {kRightField, 840, kField, kRow}},
    {"Label4", Kind::Caption, "Frame3", {kLeftCaption, 1320, kLeftWidth, kRow}, 12, "Text6"},
    {"Label7", Kind::Unit, "Frame3", {kLeftUnit, 1320, kLeftUnitWidth, kRow}, 12, "Text6"},
    {"Text6", Kind::Field, "Frame3", {kLeftField, 1320, kField, kRow}},
    {"Label17", Kind::Caption, "Frame3", {kRightCaption, 1320, kRightWidth, kRow}, 12, "Text9"},
    {"Label18", Kind::Unit, "Frame3", {kRightUnit, 1320, kRightUnitWidth, kRow}, 12, "Text9"},
    {"Text9", Kind::Field, "Frame3", {kRightField, 1320, kField, kRow}},
    // q and p1 share one place; only one of them is ever shown.
    {"Label1", Kind::Caption, "Frame3", {kLeftCaption, 1920, kLeftWidth, kRow}, 12, "Text3"},
    {"Label9", Kind::Unit, "Frame3", {kLeftUnit, 1920, kLeftUnitWidth, kRow}, 12, "Text3"},
    {"Text3", Kind::Field, "Frame3", {kLeftField, 1920, kField, kRow}},
    {"Label19", Kind::Caption, "Frame3", {kLeftCaption, 1920, kLeftWidth, kRow}, 12, "Text11"},
    {"Label23", Kind::Unit, "Frame3", {kLeftUnit, 1920, kLeftUnitWidth, kRow}, 12, "Text11"},
    {"Text11", Kind::Field, "Frame3", {kLeftField, 1920, kField, kRow}},
    {"Label20", Kind::Caption, "Frame3", {kWideCaption, 1920, kWideWidth, kRow}, 12, "Text12"},
    {"Label22", Kind::Unit, "Frame3", {kRightUnit, 1920, kRightUnitWidth, kRow}, 12, "Text12"},
    {"Text12", Kind::Field, "Frame3", {kRightField, 1920, kField, kRow}},
    {"Label21", Kind::Caption, "Frame3", {kLeftCaption, 2520, kLeftWidth, kRow}, 12, "Text10"},
    {"Label24", Kind::Unit, "Frame3", {kLeftUnit, 2520, kLeftUnitWidth, kRow}, 12, "Text10"},
    {"Text10", Kind::Field, "Frame3", {kLeftField, 2520, kField, kRow}},

    {"Frame2", Kind::Frame, "", {120, 6480, 7575, 975}},
    {"Label8", Kind::Caption, "Frame2", {kLeftCaption, 420, kLeftWidth, kRow}, 12, "Text1"},
    {"Label10", Kind::Unit, "Frame2", {kLeftUnit, 420, kLeftUnitWidth, kRow}, 12, "Text1"},
    {"Text1", Kind::Field, "Frame2", {kLeftField, 420, kField, kRow}},
    {"Label11", Kind::Caption, "Frame2", {kWideCaption, 420, kWideWidth, kRow}, 12, "Text2"},
    {"Label12", Kind::Unit, "Frame2", {kInertiaUnit, 420, kInertiaUnitWidth, kRow}, 12, "Text2"},
    {"Text2", Kind::Field, "Frame2", {kRightField, 420, kField, kRow}},

    {"Frame4", Kind::Frame, "", {120, 7560, 7575, 1575}},
    {"Label25", Kind::Caption, "Frame4", {kLeftCaption, 480, kLeftWidth, kRow}, 12, "Text13"},
    {"Label26", Kind::Unit, "Frame4", {kLeftUnit, 480, kLeftUnitWidth, kRow}, 12, "Text13"},
    {"Text13", Kind::Field, "Frame4", {kLeftField, 480, kField, kRow}},
    {"Label27", Kind::Caption, "Frame4", {kResultCaption, 480, kResultWidth, kRow}, 12, "Text14"},
    {"Label28", Kind::Unit, "Frame4", {kRightUnit, 480, kRightUnitWidth, kRow}, 12, "Text14"},
    {"Text14", Kind::Box, "Frame4", {kRightField, 480, kField, kRow}},
    {"Label30", Kind::Caption, "Frame4", {kResultCaption, 1080, kResultWidth, kRow}, 12, "Text15"},
    {"Label31", Kind::Unit, "Frame4", {kRightUnit, 1080, kRightUnitWidth, kRow}, 12, "Text15"},
    {"Text15", Kind::Box, "Frame4", {kRightField, 1080, kField, kRow}},

    {"Picture1", Kind::Curve, "", {120, 9480, 10215, 2895}},

    {"Command3", Kind::Return, "", {8520, 3480, 1215, 495}, 12, {}, "返  回"},
    {"Command2", Kind::Print, "", {8520, 5520, 1215, 495}, 12, {}, "打  印"},
    {"Command1", Kind::Calculate, "", {8520, 7680, 1215, 495}, 12, {}, "计  算"},

    // Spaced: the runs of blanks in its text push each remark onto a line of
    // its own.
    {"Label29", Kind::Note, "", {7800, 240, 2535, 2775}, 12, {}, {}, Look::Spaced},
};

} // namespace

// Returns the same constant layout on every call. Both layout and kControls have static storage,
// so the returned reference stays valid for the whole program. Unlike Form5's layout, this one
// names no setUp.
const WindowLayout& beam_layout()
{
    // The size 10485 × 12510 and the icon are those BeamWindow passes to CalculatorWindow.
    // Picture1 (120 + 10215) and Label29 (7800 + 2535) both end at 10335, inside the width.
    static constexpr WindowLayout layout{.object = "Form6",
                                         .width = 10485,
                                         .height = 12510,
                                         .icon = ":/icon_beam.svg",
                                         .controls = kControls};
    return layout;
}

} // namespace varnock::ui
