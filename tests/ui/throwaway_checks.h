#pragma once
// Checks that exist only in the window tests, as a new check would come:
// no layout table, no place in the main window. The pin in shear has two
// fields in a frame, a group of option buttons, a figure, a verdict and a
// remark that no frame holds:
//   τ = 1000·P / (n·A) MPa, n = 1 or 2 shear planes; passes while τ ≤ 100.
// The plate is the same calculation standing on no shelf, with a shortcut
// that the main window already gives to another check.
#include "core/check.h"
#include "core/number.h"

namespace throwaway {

using namespace varnock;

inline constexpr ChoiceItem kPlanes[] = {
    {"single", "Option1", "单剪"},
    {"double", "Option2", "双剪（销轴两侧各一个剪切面）"},
};
inline constexpr ChoiceSpec kChoices[] = {{"planes", "剪切面", kPlanes}};
inline constexpr FieldSpec kFields[] = {
    {.object = "Text1",
     .caption = "剪力P：",
     .label = "kN",
     .option = "load",
     .symbol = "P",
     .unit = "kN",
     .test = Test::Positive},
    {.object = "Text2",
     .caption = "销轴截面积A：",
     .label = "mm²",
     .option = "area",
     .symbol = "A",
     .unit = "mm²",
     .test = Test::Positive},
};
inline constexpr Field kLoad = field_of(kFields, "Text1"), kArea = field_of(kFields, "Text2");
inline constexpr BoxSpec kBoxes[] = {{"Text3", "剪应力τ：", "MPa"}, {"Text4", "校核结果：", ""}};
inline constexpr Box kStress = box_of(kBoxes, "Text3"), kVerdict = box_of(kBoxes, "Text4");
inline constexpr std::string_view kSizeMembers[] = {"Text1", "Text2"};
inline constexpr GroupSpec kGroups[] = {{"Frame1", "参数", kSizeMembers}};
inline constexpr NoteSpec kNotes[] = {{"Label1", "说明：许用剪应力[τ]取 100 MPa。"}};

inline void calculate(Inputs& in, Outcome& out)
{
    CheckResult& r = out.result;
    const std::optional<double> P = in.value(kLoad);
    if (!P)
        return;
    const std::optional<double> A = in.value(kArea);
    if (!A)
        return;
    const double tau = *P * 1000 / (in.choice(0) == 1 ? 2 : 1) / *A;
    r.write(kStress, {number_text(tau)});
    const bool passes = tau <= 100;
    r.write(kVerdict, {passes ? "合格" : "不合格"}, passes ? Colour::Blue : Colour::Red);
    r.verdict = passes ? Verdict::Passed : Verdict::Failed;
}

inline void noReport(report::StepWriter&, Report&) {}

inline constexpr Check kPin({.name = "pin",
                             .title = "销轴剪切强度",
                             .report_title = "销轴剪切强度计算书",
                             .shelf = "销轴强度",
                             .shortcut = 'j',
                             .choices = kChoices,
                             .fields = kFields,
                             .boxes = kBoxes,
                             .groups = kGroups,
                             .notes = kNotes},
                            calculate, noReport);

inline constexpr Check kPlate({.name = "plate",
                               .title = "板件拉伸强度",
                               .report_title = "板件拉伸强度计算书",
                               .shortcut = 'D',
                               .choices = kChoices,
                               .fields = kFields,
                               .boxes = kBoxes,
                               .groups = kGroups,
                               .notes = kNotes},
                              calculate, noReport);

} // namespace throwaway
