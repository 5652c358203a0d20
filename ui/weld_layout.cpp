// Form3: strength of the welds that hold a lifting lug.
#include <QRadioButton>

#include "ui/calculator_window.h"
#include "ui/window_layout.h"

namespace varnock::ui {

namespace {

constexpr int kRow = 360, kField = 1095, kUnit = 600;
// The two columns of the material and size frames.
constexpr int kLeftCaption = 240, kLeftField = 1560, kLeftUnit = 2760;
constexpr int kRightCaption = 3240, kRightField = 5760, kRightUnit = 6960;
constexpr int kLeftWidth = kLeftField - kLeftCaption, kRightWidth = kRightField - kRightCaption;
// The d and K rows of the groove frame, right of the option buttons.
constexpr int kSizeCaption = 1560, kSizeField = 3480, kSizeUnit = 4680;
constexpr int kSizeWidth = kSizeField - kSizeCaption;
constexpr Twips kDiagram{600, 5280, 7020, 2895};

constexpr Control kControls[] = {
    // Made first so that Frame3, made later, lies over it.
    {"Line18", Kind::Line, "", {360, 5020, 2280, 0}},

    {"Frame1", Kind::Frame, "", {360, 240, 7695, 1215}, 12, {}, {}, Look::RedOutline},
    {"Label1_1", Kind::Caption, "Frame1", {kLeftCaption, 480, kLeftWidth, kRow}, 12, "Text2"},
    {"Text2", Kind::Field, "Frame1", {kLeftField, 480, kField, kRow}},
    {"Label1_2", Kind::Unit, "Frame1", {kLeftUnit, 480, kUnit, kRow}, 12, "Text2"},
    {"Label1_0", Kind::Caption, "Frame1", {kRightCaption, 480, kRightWidth, kRow}, 12, "Text1"},
    {"Text1", Kind::Field, "Frame1", {kRightField, 480, kField, kRow}},
    {"Label1_3", Kind::Unit, "Frame1", {kRightUnit, 480, kUnit, kRow}, 12, "Text1"},

    {"Frame2", Kind::Frame, "", {360, 1680, 7695, 1095}, 12, {}, {}, Look::RedOutline},
    {"Label4", Kind::Caption, "Frame2", {kLeftCaption, 420, kLeftWidth, kRow}, 12, "Text3"},
    {"Text3", Kind::Field, "Frame2", {kLeftField, 420, kField, kRow}},
    {"Label2_0", Kind::Unit, "Frame2", {kLeftUnit, 420, kUnit, kRow}, 12, "Text3"},
    {"Label8", Kind::Caption, "Frame2", {kRightCaption, 420, kRightWidth, kRow}, 12, "Text7"},
    {"Text7", Kind::Field, "Frame2", {kRightField, 420, kField, kRow}},
    {"Label9", Kind::Unit, "Frame2", {kRightUnit, 420, kUnit, kRow}, 12, "Text7"},

    {"Frame3", Kind::Frame, "", {360, 3000, 2295, 2055}, 12, {}, {}, Look::RedOutline},
    {"Option1", Kind::Choice, "Frame3", {240, 480, 1935, kRow}},
    {"Option2", Kind::Choice, "Frame3", {240, 960, 1935, kRow}},
    {"Option3", Kind::Choice, "Frame3", {240, 1440, 1935, kRow}},

    {"Frame4", Kind::Frame, "", {2880, 3000, 5175, 2055}, 12, {}, {}, Look::RedOutline},
    {"Option4", Kind::Choice, "Frame4", {240, 600, 1275, kRow}},
    {"Option5", Kind::Choice, "Frame4", {240, 1200, 1275, kRow}},
    // Set against their fields, clear of the option captions on the left.
    {"Label3",
     Kind::Caption,
     "Frame4",
     {kSizeCaption, 600, kSizeWidth, kRow},
     12,
     "Text4",
     {},
     Look::RightAligned},
    {"Text4", Kind::Field, "Frame4", {kSizeField, 600, kField, kRow}},
    {"Label6", Kind::Unit, "Frame4", {kSizeUnit, 600, kUnit, kRow}, 12, "Text4"},
    {"Label5",
     Kind::Caption,
     "Frame4",
     {kSizeCaption, 1200, kSizeWidth, kRow},
     12,
     "Text5",
     {},
     Look::RightAligned},
    {"Text5", Kind::Field, "Frame4", {kSizeField, 1200, kField, kRow}},
    {"Label7", Kind::Unit, "Frame4", {kSizeUnit, 1200, kUnit, kRow}, 12, "Text5"},

    {"Image1", Kind::Diagram, "", kDiagram},
    {"Image2", Kind::Diagram, "", kDiagram},
    {"Image3", Kind::Diagram, "", kDiagram},

    {"Frame5", Kind::Frame, "", {360, 8520, 7695, 1095}, 12, {}, {}, Look::RedOutline},
    {"Text6", Kind::Box, "Frame5", {240, 480, 6855, kRow}, 12},

    {"Command1", Kind::Calculate, "", {960, 9840, 1215, 495}, 12, {}, "计算"},
    {"Command2", Kind::Print, "", {3600, 9840, 1215, 495}, 12, {}, "打印"},
    {"Command3", Kind::Return, "", {6360, 9840, 1215, 495}, 12, {}, "返回"},
};

QRadioButton* option(const CalculatorWindow& w, std::string_view object)
{
    return static_cast<QRadioButton*>(w.control(object));
}

// The field the weld form does not use is disabled as well as hidden.
void enableSizes(CalculatorWindow& w)
{
    const bool cjp = option(w, "Option4")->isChecked();
    w.control("Text4")->setEnabled(cjp);
    w.control("Text5")->setEnabled(!cjp);
}

// After a weld form, the fields follow it; the description's rules set the
// form after a position.
void weldChosen(CalculatorWindow& w, std::size_t group, int)
{
    if (group == w.check().choice("form"))
        enableSizes(w);
}

} // namespace

const WindowLayout& weld_layout()
{
    static constexpr WindowLayout layout{.object = "Form3",
                                         .width = 8370,
                                         .height = 10500,
                                         .icon = ":/icon_weld.svg",
                                         .controls = kControls,
                                         .setUp = enableSizes,
                                         .chosen = weldChosen};
    return layout;
}

} // namespace varnock::ui
