// Form1: tensile strength of a lifting lug.
#include "ui/window_layout.h"

namespace varnock::ui {

namespace {

// Point sizes for frames, for captions and units, and for the rest; the Calculate button uses
// kLabelPt.
constexpr double kFramePt = 15, kLabelPt = 14.25, kPt = 12;
// Row height, field width and unit-label width shared by every row; the Text10 box alone is wider,
// at 2655.
constexpr int kRow = 375, kField = 1455, kUnit = 1035;
// Two columns of caption, field and unit label. A caption may reach a few
// pixels under its field, which is drawn over it; the full-width colon's
// right half is blank.
constexpr int kLeftCaption = 240, kLeftField = 2520, kLeftUnit = 4080, kLeftWidth = 2400;
// Each caption's width is its field's x minus its own x, plus 120: 2520 - 240 + 120 = 2400 on the
// left and 6960 - 5280 + 120 = 1800 on the right, the same rule that LugWindow::addRow applies.
constexpr int kRightCaption = 5280, kRightField = 6960, kRightUnit = 8520, kRightWidth = 1800;

// Frames have an empty parent name; every other control names its frame, and its rectangle matches
// the one LugWindow places inside that frame, so y 600 is the first row of each frame. Captions
// and units name the field they describe, with Text9 and Text10 being result boxes.
constexpr Control kControls[] = {
    {"Frame1_1", Kind::Frame, "", {240, 120, 9615, 1935}, kFramePt, {}, {}, Look::RedOutline},
    {"Frame1_0", Kind::Frame, "", {240, 2280, 9615, 2535}, kFramePt, {}, {}, Look::RedOutline},
    {"Frame1_2", Kind::Frame, "", {240, 5040, 9615, 1815}, kFramePt, {}, {}, Look::RedOutline},

    {"Label2_9",
     Kind::Caption,
     "Frame1_1",
     {kLeftCaption, 600, kLeftWidth, kRow},
     kLabelPt,
     "Combo1"},
    {"Combo1", Kind::Field, "Frame1_1", {kLeftField, 600, kField, kRow}},
    {"Label2_11",
     Kind::Caption,
     "Frame1_1",
     {kRightCaption, 600, kRightWidth, kRow},
     kLabelPt,
     "Text2"},
    {"Label2_10", Kind::Unit, "Frame1_1", {kRightUnit, 600, kUnit, kRow}, kLabelPt, "Text2"},
    {"Text2", Kind::Field, "Frame1_1", {kRightField, 600, kField, kRow}},
    {"Label2_13",
     Kind::Caption,
     "Frame1_1",
     {kLeftCaption, 1320, kLeftWidth, kRow},
     kLabelPt,
     "Text3"},
    {"Label2_12", Kind::Unit, "Frame1_1", {kLeftUnit, 1320, kUnit, kRow}, kLabelPt, "Text3"},
    {"Text3", Kind::Field, "Frame1_1", {kLeftField, 1320, kField, kRow}},

    {"Label2_0",
     Kind::Caption,
     "Frame1_0",
     {kLeftCaption, 600, kLeftWidth, kRow},
     kLabelPt,
     "Text6"},
    {"Label2_1", Kind::Unit, "Frame1_0", {kLeftUnit, 600, kUnit, kRow}, kLabelPt, "Text6"},
    {"Text6", Kind::Field, "Frame1_0", {kLeftField, 600, kField, kRow}},
    {"Label2_2",
     Kind::Caption,
     "Frame1_0",
     {kRightCaption, 600, kRightWidth, kRow},
     kLabelPt,
     "Text7"},
    {"Label2_3", Kind::Unit, "Frame1_0", {kRightUnit, 600, kUnit, kRow}, kLabelPt, "Text7"},
    {"Text7", Kind::Field, "Frame1_0", {kRightField, 600, kField, kRow}},
    {"Label2_4",
     Kind::Caption,
     "Frame1_0",
     {kLeftCaption, 1200, kLeftWidth, kRow},
     kLabelPt,
     "Text4"},
    {"Label2_5", Kind::Unit, "Frame1_0", {kLeftUnit, 1200, kUnit, kRow}, kLabelPt, "Text4"},
    {"Text4", Kind::Field, "Frame1_0", {kLeftField, 1200, kField, kRow}},
    {"Label2_7",
     Kind::Caption,
     "Frame1_0",
     {kRightCaption, 1200, kRightWidth, kRow},
     kLabelPt,
     "Text5"},
    {"Label2_8", Kind::Unit, "Frame1_0", {kRightUnit, 1200, kUnit, kRow}, kLabelPt, "Text5"},
    {"Text5", Kind::Field, "Frame1_0", {kRightField, 1200, kField, kRow}},
    {"Label2_14",
     Kind::Caption,
     "Frame1_0",
     {kLeftCaption, 1800, kLeftWidth, kRow},
     kLabelPt,
     "Text8"},
    {"Label2_15", Kind::Unit, "Frame1_0", {kLeftUnit, 1800, kUnit, kRow}, kLabelPt, "Text8"},
    {"Text8", Kind::Field, "Frame1_0", {kLeftField, 1800, kField, kRow}},
    {"Label2_16",
     Kind::Caption,
     "Frame1_0",
     {kRightCaption, 1800, kRightWidth, kRow},
     kLabelPt,
     "Text11"},
    {"Label2_17", Kind::Unit, "Frame1_0", {kRightUnit, 1800, kUnit, kRow}, kLabelPt, "Text11"},
    {"Text11", Kind::Field, "Frame1_0", {kRightField, 1800, kField, kRow}},

    {"Label2_27",
     Kind::Caption,
     "Frame1_2",
     {kLeftCaption, 600, kLeftWidth, kRow},
     kLabelPt,
     "Text9"},
    {"Label2_26", Kind::Unit, "Frame1_2", {kLeftUnit, 600, kUnit, kRow}, kLabelPt, "Text9"},
    {"Label2_6",
     Kind::Caption,
     "Frame1_2",
     {kLeftCaption, 1200, kLeftWidth, kRow},
     kLabelPt,
     "Text10"},
    {"Text9", Kind::Box, "Frame1_2", {kLeftField, 600, kField, kRow}, kPt},
    {"Text10", Kind::Box, "Frame1_2", {kLeftField, 1200, 2655, kRow}, kPt},

    {"Command1", Kind::Calculate, "", {1800, 7080, 1335, 495}, kLabelPt, {}, "计 算"},
    {"Command2", Kind::Print, "", {4680, 7080, 1335, 495}, kPt, {}, "打 印"},
    {"Command3", Kind::Return, "", {7440, 7080, 1335, 495}, kPt, {}, "返 回"},

    {"Label3", Kind::Note, "", {240, 7800, 9600, 330}, kPt, {}, {}},
    {"Label4", Kind::Note, "", {960, 8280, 8880, 330}, kPt, {}, {}},
};

} // namespace

// Returns a function-local constexpr table, so the reference stays valid for the whole run; its
// size and icon are the ones LugWindow's constructor passes to CalculatorWindow.
const WindowLayout& lug_layout()
{
    static constexpr WindowLayout layout{.object = "Form1",
                                         .width = 10035,
                                         .height = 8865,
                                         .icon = ":/icon_lug.svg",
                                         .controls = kControls};
    return layout;
}

} // namespace varnock::ui
