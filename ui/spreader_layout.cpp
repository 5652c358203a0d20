// Form2: compression and bending of a tubular spreader beam.
#include "ui/window_layout.h"

namespace varnock::ui {

namespace {

// The Form2 measures are in twips. Within a frame, a caption starts at x 240, its field at 2640
// and its unit at 4200, and each row is 360 high.
constexpr int kRow = 360, kField = 1335, kCaption = 240, kFieldX = 2640, kUnitX = 4200;
// The caption is 2640 − 240 = 2400 twips wide, so it ends exactly where its field begins.
constexpr int kCaptionWidth = kFieldX - kCaption;
// Narrower in the material frame, so that the hint fits beside the factor.
constexpr int kMaterialField = 1095;

// Each entry gives an object name, a kind, the name of its parent frame ("" for the window's
// client area), and a rectangle {x, y, width, height} in twips relative to that parent. It then
// gives a point size of 12, the field that a caption or unit belongs to, the text of a button, and
// the look flags. Every child entry follows its frame's entry. The rectangles and names are the
// same ones SpreaderWindow passes by hand. Label3 sits at x 3840 instead of kUnitX because the
// material field is narrower: 2640 + 1095 = 3735 leaves room before it. The eight size rows step
// from y 420 to 4620, and the last row ends at 4980, inside Frame2's height of 5175. Their units
// are named Label12_0 to Label12_7 by row.
constexpr Control kControls[] = {
    {"Frame1", Kind::Frame, "", {120, 360, 4815, 1695}, 12, {}, {}, Look::RedOutline},
    {"Label1", Kind::Caption, "Frame1", {kCaption, 480, kCaptionWidth, kRow}, 12, "Combo1"},
    {"Combo1", Kind::Field, "Frame1", {kFieldX, 480, kMaterialField, kRow}},
    {"Label2", Kind::Caption, "Frame1", {kCaption, 1080, kCaptionWidth, kRow}, 12, "Text2"},
    {"Text2", Kind::Field, "Frame1", {kFieldX, 1080, kMaterialField, kRow}},
    {"Label3", Kind::Unit, "Frame1", {3840, 1080, 900, kRow}, 12, "Text2"},

    // The rows of the size frame, 600 twips apart.
    {"Frame2", Kind::Frame, "", {120, 2400, 4935, 5175}, 12, {}, {}, Look::RedOutline},
    {"Label4", Kind::Caption, "Frame2", {kCaption, 420, kCaptionWidth, kRow}, 12, "Text3"},
    {"Text3", Kind::Field, "Frame2", {kFieldX, 420, kField, kRow}},
    {"Label12_0", Kind::Unit, "Frame2", {kUnitX, 420, 600, kRow}, 12, "Text3"},
    {"Label5", Kind::Caption, "Frame2", {kCaption, 1020, kCaptionWidth, kRow}, 12, "Text4"},
    {"Text4", Kind::Field, "Frame2", {kFieldX, 1020, kField, kRow}},
    {"Label12_1", Kind::Unit, "Frame2", {kUnitX, 1020, 600, kRow}, 12, "Text4"},
    {"Label6", Kind::Caption, "Frame2", {kCaption, 1620, kCaptionWidth, kRow}, 12, "Text5"},
    {"Text5", Kind::Field, "Frame2", {kFieldX, 1620, kField, kRow}},
    {"Label12_2", Kind::Unit, "Frame2", {kUnitX, 1620, 600, kRow}, 12, "Text5"},
    {"Label8", Kind::Caption, "Frame2", {kCaption, 2220, kCaptionWidth, kRow}, 12, "Text7"},
    {"Text7", Kind::Field, "Frame2", {kFieldX, 2220, kField, kRow}},
    {"Label12_3", Kind::Unit, "Frame2", {kUnitX, 2220, 600, kRow}, 12, "Text7"},
    {"Label9", Kind::Caption, "Frame2", {kCaption, 2820, kCaptionWidth, kRow}, 12, "Text8"},
    {"Text8", Kind::Field, "Frame2", {kFieldX, 2820, kField, kRow}},
    {"Label12_4", Kind::Unit, "Frame2", {kUnitX, 2820, 600, kRow}, 12, "Text8"},
    {"Label10", Kind::Caption, "Frame2", {kCaption, 3420, kCaptionWidth, kRow}, 12, "Text9"},
    {"Text9", Kind::Field, "Frame2", {kFieldX, 3420, kField, kRow}},
    {"Label12_5", Kind::Unit, "Frame2", {kUnitX, 3420, 600, kRow}, 12, "Text9"},
    {"Label11", Kind::Caption, "Frame2", {kCaption, 4020, kCaptionWidth, kRow}, 12, "Text10"},
    {"Text10", Kind::Field, "Frame2", {kFieldX, 4020, kField, kRow}},
    {"Label12_6", Kind::Unit, "Frame2", {kUnitX, 4020, 600, kRow}, 12, "Text10"},
    {"Label14", Kind::Caption, "Frame2", {kCaption, 4620, kCaptionWidth, kRow}, 12, "Text11"},
    {"Text11", Kind::Field, "Frame2", {kFieldX, 4620, kField, kRow}},
    {"Label12_7", Kind::Unit, "Frame2", {kUnitX, 4620, 600, kRow}, 12, "Text11"},

    {"Image1", Kind::Diagram, "", {5160, 120, 6525, 4770}},

    // The heading and each note start a line of their own; blue text in a
    // plain dark border.
    {"Label13",
     Kind::Note,
     "",
     {5280, 5040, 6255, 2775},
     12,
     {},
     {},
     Look::Spaced | Look::Blue | Look::Boxed},

    {"Frame3", Kind::Frame, "", {120, 8040, 11295, 1335}, 12, {}, {}, Look::RedOutline},
    {"Text1", Kind::Box, "Frame3", {240, 480, 10815, 495}},

    {"Command1", Kind::Calculate, "", {1320, 9600, 1335, 495}, 12, {}, "计 算"},
    {"Command2", Kind::Print, "", {5160, 9600, 1335, 495}, 12, {}, "打 印"},
    {"Command3", Kind::Return, "", {9000, 9600, 1335, 495}, 12, {}, "返 回"},
};

} // namespace

// The object name, the 11805 × 10260 twip size and the icon match SpreaderWindow's constructor.
// Unlike weld_layout, this layout sets no setUp or chosen hook, so no choice changes the form.
const WindowLayout& spreader_layout()
{
    // Built at compile time as a static, so the returned reference and the kControls it refers to
    // stay valid for the whole run.
    static constexpr WindowLayout layout{.object = "Form2",
                                         .width = 11805,
                                         .height = 10260,
                                         .icon = ":/icon_spreader.svg",
                                         .controls = kControls};
    return layout;
}

} // namespace varnock::ui
