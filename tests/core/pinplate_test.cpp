// The pin plate check's design strengths, messages and warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/check.h"
#include "tests/cases.h"
#include "tests/check_input.h"
#include "tests/core/case_rows.h"

using namespace varnock;
using testing_input::Input;

// Each row of the tables at its upper bound and just above the bound below:
// an upper bound belongs to its row. Q345 has Q355's figures.
TEST(Pinplate, DesignStrengthsByGradeAndThickness)
{
    // fcb depends on the grade only, 305 for Q235 and 385 for Q355 and Q345, while f and fv step
    // down with t.
    const struct {
        const char* grade;
        const char* t;
        double f, fv, fcb;
    } rows[] = {
        {"Q235", "16", 215, 125, 305},  {"Q235", "16.5", 205, 120, 305},
        {"Q235", "40", 205, 120, 305},  {"Q235", "40.5", 200, 115, 305},
        {"Q235", "100", 200, 115, 305}, {"Q355", "16", 305, 175, 385},
        {"Q355", "17", 295, 170, 385},  {"Q355", "40", 295, 170, 385},
        {"Q355", "63", 290, 165, 385},  {"Q355", "64", 280, 160, 385},
        {"Q355", "80", 280, 160, 385},  {"Q355", "81", 270, 155, 385},
        {"Q345", "100", 270, 155, 385}, {"Q345", "10", 305, 175, 385},
    };
    // Each row reruns pinplate_q235 with grade and t replaced. The side distance of 400 and end
    // distance of 500 stop any edge-distance message from ending the check before the strengths
    // are reported.
    for (const auto& row : rows) {
        // A plate wide and long enough for any of these thicknesses.
        const CheckResult r = case_rows::run(
            "pinplate_q235",
            {{"grade", row.grade}, {"thickness", row.t}, {"side", "400"}, {"end", "500"}});
        // The label goes on every failure so the bad row is named.
        const std::string where = std::string(row.grade) + " t " + row.t;
        ASSERT_FALSE(r.error) << where;
        EXPECT_EQ(*r.detail("f"), row.f) << where;
        EXPECT_EQ(*r.detail("fv"), row.fv) << where;
        EXPECT_EQ(*r.detail("fcb"), row.fcb) << where;
    }
}

TEST(Pinplate, ExampleToTheLastDigit)
{
    // With no overrides the stored case runs as is; N and σ2 are compared exactly, so the order of
    // the arithmetic must be kept.
    const CheckResult r = case_rows::run("pinplate_q235", {});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(*r.detail("N"), 140.14000000000001);
    EXPECT_EQ(*r.detail("b1"), 46);
    EXPECT_EQ(*r.detail("sigma2"), 67.37500000000001);
    EXPECT_EQ(*r.detail("ratio"), *r.detail("r4"));
}

TEST(Pinplate, MessagesAndWarnings)
{
    // Used where a field does not read as a number, as with 30mm.
    const InputError kInvalid = invalid_input_error();
    // Field messages carry no second line.
    const auto message = [](const char* text) { return InputError{text, std::nullopt}; };
    // Every Q235 run writes this warning on Combo1, and the verdict can still pass.
    const std::string_view kQ235 = "销轴连接耳板宜采用Q345（Q355）及以上钢材";
    // Each row gives a stored case and its overrides, then the expected error, the field it points
    // at, the warnings written beside fields and the verdict. A row with an error expects
    // Verdict::None. The paired rows show the grade is checked before t, and t before b, so the
    // first faulty field decides the message. Warnings never stop the check, as the passing rows
    // with warnings show.
    const case_rows::Row rows[] = {
        {"grade q235",
         "pinplate_example",
         {{"grade", "q235"}},
         message("钢材牌号必须为Q355、Q345或Q235"),
         "Combo1",
         {},
         Verdict::None},
        {"grade Q390",
         "pinplate_example",
         {{"grade", "Q390"}},
         message("钢材牌号必须为Q355、Q345或Q235"),
         "Combo1",
         {},
         Verdict::None},
        // The grade is tested first, then t.
        {"grade before t",
         "pinplate_example",
         {{"grade", ""}, {"thickness", "0"}},
         message("钢材牌号必须为Q355、Q345或Q235"),
         "Combo1",
         {},
         Verdict::None},
        {"t over 100",
         "pinplate_example",
         {{"thickness", "100.5"}},
         message("板厚超出强度设计值表的范围（≤100mm）"),
         "Text1",
         {},
         Verdict::None},
        {"t no number",
         "pinplate_example",
         {{"thickness", "30mm"}},
         kInvalid,
         "Text1",
         {},
         Verdict::None},
        {"t over 100 before b",
         "pinplate_example",
         {{"thickness", "101"}, {"side", "0"}},
         message("板厚超出强度设计值表的范围（≤100mm）"),
         "Text1",
         {},
         Verdict::None},
        {"b 0", "pinplate_example", {{"side", "0"}}, kInvalid, "Text2", {}, Verdict::None},
        // d0 / 3 = 62 / 3 = 20.667.
        {"b at d0/3",
         "pinplate_example",
         {{"side", "20"}, {"hole", "60"}},
         message("侧边净距b必须大于d0/3"),
         "Text2",
         {},
         Verdict::None},
        // 2·62 / 3 = 41.333.
        {"a below 2d0/3",
         "pinplate_example",
         {{"end", "41"}},
         message("端距a必须大于2d0/3"),
         "Text3",
         {},
         Verdict::None},
        {"d over d0",
         "pinplate_example",
         {{"pin", "62.5"}},
         message("销轴直径不得大于孔径"),
         "Text5",
         {},
         Verdict::None},
        // d = d0 is no message; it leaves no clearance.
        {"d equal d0", "pinplate_example", {{"pin", "62"}}, std::nullopt, {}, {}, Verdict::Failed},
        {"γ outside",
         "pinplate_example",
         {{"gamma", "1.2"}},
         std::nullopt,
         {},
         {{"Text8", "超出常用范围 1.3～1.5"}},
         Verdict::Failed},
        {"Q235 example",
         "pinplate_q235",
         {},
         std::nullopt,
         {},
         {{"Combo1", kQ235}},
         Verdict::Passed},
        // t 20: 2t + 16 = 56, 4·56 / 3 = 74.667, 4t = 80.
        {"b/t just over 4",
         "pinplate_q235",
         {{"side", "80.000001"}},
         std::nullopt,
         {},
         {{"Combo1", kQ235}, {"Text2", "耳板两侧宽厚比b/t不宜大于4"}},
         Verdict::Passed},
        {"b/t 4",
         "pinplate_q235",
         {{"side", "80"}},
         std::nullopt,
         {},
         {{"Combo1", kQ235}},
         Verdict::Passed},
        // b 50 < 56: b1 = min(56, 36) = 36; σ1 = 140140 / 1440 = 97.32.
        {"b below 2t + 16",
         "pinplate_q235",
         {{"side", "50"}},
         std::nullopt,
         {},
         {{"Combo1", kQ235}, {"Text2", "侧边净距b不宜小于2t+16"}},
         Verdict::Passed},
        // a 74: σ2 = 140140 / (40·46) = 76.16.
        {"a below 4(2t+16)/3",
         "pinplate_q235",
         {{"end", "74"}},
         std::nullopt,
         {},
         {{"Combo1", kQ235}, {"Text3", "端距a不宜小于4(2t+16)/3"}},
         Verdict::Passed},
        // d0 − d = 1.0000000000000142 in doubles, within the slack of 1e-9 mm.
        {"clearance 1 in doubles",
         "pinplate_q235",
         {{"hole", "42.1"}, {"pin", "41.1"}},
         std::nullopt,
         {},
         {{"Combo1", kQ235}},
         Verdict::Passed},
        // σc = 140140 / (40·20) = 175.18.
        {"clearance 2",
         "pinplate_q235",
         {{"pin", "40"}},
         std::nullopt,
         {},
         {{"Combo1", kQ235}, {"Text5", "孔径与销轴直径之差不宜大于1mm"}},
         Verdict::Passed},
    };
    // All rows are checked in one call, so each row's name is what identifies a failure.
    case_rows::expect(rows);
}
