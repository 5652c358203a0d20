// Form5: a group of high-strength bolts in tension or friction.
#include <QLineEdit>

#include "ui/calculator_window.h"
#include "ui/window_layout.h"

namespace varnock::ui {

namespace {

// Fields and options are 375 twips tall, captions and units 300. Captions and units sit 60 twips
// below their field's top (420 against 360, 1020 against 960), or 75 in Frame4 (555 against 480).
constexpr int kField = 375, kLabel = 300;

// This window has no red outlines over its frames.
constexpr Control kControls[] = {
    {"Frame1", Kind::Frame, "", {240, 240, 7335, 975}},
    {"Option1", Kind::Choice, "Frame1", {240, 360, 1815, kField}},
    {"Option2", Kind::Choice, "Frame1", {4320, 360, 1815, kField}},

    {"Frame2", Kind::Frame, "", {240, 1440, 7335, 1575}},
    {"Label1", Kind::Caption, "Frame2", {240, 420, 1800, kLabel}, 12, "Combo1"},
    {"Combo1", Kind::Field, "Frame2", {2040, 360, 1095, kField}},
    {"Label2", Kind::Caption, "Frame2", {4320, 420, 1440, kLabel}, 12, "Combo2"},
    {"Combo2", Kind::Field, "Frame2", {5760, 360, 1215, kField}},
    {"Label3", Kind::Caption, "Frame2", {240, 1020, 1800, kLabel}, 12, "Text1"},
    {"Text1", Kind::Field, "Frame2", {2040, 960, 1095, kField}},
    {"Label9", Kind::Unit, "Frame2", {3240, 1020, 960, kLabel}, 12, "Text1"},
    {"Label7", Kind::Caption, "Frame2", {4320, 1020, 1440, kLabel}, 12, "Text4"},
    {"Text4", Kind::Field, "Frame2", {5760, 960, 1215, kField}},

    {"Frame4", Kind::Frame, "", {240, 3240, 7335, 1215}},
    {"Label4", Kind::Caption, "Frame4", {240, 555, 1800, kLabel}, 12, "Text2"},
    {"Text2", Kind::Field, "Frame4", {2040, 480, 1095, kField}},
    {"Label5", Kind::Caption, "Frame4", {4320, 555, 1440, kLabel}, 12, "Text3"},
    {"Text3", Kind::Field, "Frame4", {5760, 480, 1095, kField}},
    {"Label6", Kind::Unit, "Frame4", {6960, 555, 255, kLabel}, 12, "Text3"},

    {"Frame3", Kind::Frame, "", {240, 4680, 7335, 1695}},
    {"Text5", Kind::Box, "Frame3", {240, 480, 6735, kField}},
    {"Label8", Kind::Note, "Frame3", {240, 1080, 6855, 495}, 12, {}, {}, Look::Wrapped},

    {"Image1", Kind::Diagram, "", {360, 6480, 6885, 2940}},
    {"Image2", Kind::Diagram, "", {360, 6480, 7005, 2880}},

    {"Command2", Kind::Calculate, "", {960, 9720, 1215, 375}, 12, {}, "计 算"},
    {"Command3", Kind::Print, "", {3360, 9720, 1095, 375}, 12, {}, "打 印"},
    {"Command1", Kind::Return, "", {5760, 9720, 975, 375}, 12, {}, "返 回"},
};

// The verdict is an ordinary text box: the user may edit it before printing.
void boltSetUp(CalculatorWindow& w)
{
    // Text5 is a Box, which BoltWindow builds with addResultBox as a QLineEdit; the cast takes
    // that type as given.
    static_cast<QLineEdit*>(w.control("Text5"))->setReadOnly(false);
}

} // namespace

// Returns one constant layout on every call. Unlike Form6's layout, it names a setUp, boltSetUp,
// for what the control table cannot express.
const WindowLayout& bolt_layout()
{
    // 7950 × 10455 and the icon match BoltWindow's constructor. Image1 and Image2 share the place
    // 360, 6480, and the three buttons share y 9720, ending at 9720 + 375 = 10095.
    static constexpr WindowLayout layout{.object = "Form5",
                                         .width = 7950,
                                         .height = 10455,
                                         .icon = ":/icon_bolt.svg",
                                         .controls = kControls,
                                         .setUp = boltSetUp};
    return layout;
}

} // namespace varnock::ui
