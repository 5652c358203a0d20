// The sling check's messages and warnings, and its figures to the last digit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/check.h"
#include "tests/cases.h"
#include "tests/check_input.h"
#include "tests/core/case_rows.h"

using namespace varnock;
using testing_input::Input;

// sin 45° of (45·π)/180 is 0.7071067811865475 (the double below √2 / 2).
TEST(Sling, ExampleToTheLastDigit)
{
    const CheckResult r = case_rows::run("sling_example", {});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(*r.detail("beta_rad"), 0.7853981633974483);
    EXPECT_EQ(*r.detail("S"), 45.7356666071459);
    EXPECT_EQ(*r.detail("F_allow"), 26.061);
    EXPECT_EQ(*r.detail("alpha"), 0.85);
}

TEST(Sling, MessagesAndWarnings)
{
    const InputError kInvalid = invalid_input_error();
    const InputError kAngle{"吊索与水平面夹角必须在0～90°之间", std::nullopt};
    const std::string_view kWhole = "吊索分支数应为整数", kFour = "四肢及以上吊索宜按三肢受力计算",
                           kFlat = "吊索与水平面夹角不宜小于45°";
    const case_rows::Row rows[] = {
        {"angle 0", "sling_example", {{"angle", "0"}}, kAngle, "Text3", {}, Verdict::None},
        {"angle negative", "sling_example", {{"angle", "-30"}}, kAngle, "Text3", {}, Verdict::None},
        {"angle over 90", "sling_example", {{"angle", "90.5"}}, kAngle, "Text3", {}, Verdict::None},
        {"angle no number",
         "sling_example",
         {{"angle", "abc"}},
         kInvalid,
         "Text3",
         {},
         Verdict::None},
        {"angle empty", "sling_example", {{"angle", ""}}, kInvalid, "Text3", {}, Verdict::None},
        // The fields in their order: n before β.
        {"legs before angle",
         "sling_example",
         {{"legs", "0"}, {"angle", "0"}},
         kInvalid,
         "Text2",
         {},
         Verdict::None},
        {"angle before Fg",
         "sling_example",
         {{"angle", "95"}, {"breaking", "0"}},
         kAngle,
         "Text3",
         {},
         Verdict::None},
        // β 90: S = 64.68 / 2 = 32.34 > 26.061, no warning.
        {"angle 90", "sling_example", {{"angle", "90"}}, std::nullopt, {}, {}, Verdict::Failed},
        // β 44: warned; S = 64.68 / (2·0.69466) = 46.55 > 26.06.
        {"angle below 45",
         "sling_example",
         {{"angle", "44"}},
         std::nullopt,
         {},
         {{"Text3", kFlat}},
         Verdict::Failed},
        // n 2.5: S = 64.68 / (2.5·0.70711) = 36.59 > 26.06.
        {"legs not whole",
         "sling_example",
         {{"legs", "2.5"}},
         std::nullopt,
         {},
         {{"Text2", kWhole}},
         Verdict::Failed},
        // n 4: S = 64.68 / (4·0.70711) = 22.868 ≤ 26.061: passes, warned.
        {"four legs",
         "sling_example",
         {{"legs", "4"}},
         std::nullopt,
         {},
         {{"Text2", kFour}},
         Verdict::Passed},
        {"three legs", "sling_example", {{"legs", "3"}}, std::nullopt, {}, {}, Verdict::Failed},
        // K 5: [F] = 182.427 / 5 = 36.485 < 45.736; K 10 is customary.
        {"K below 6",
         "sling_example",
         {{"factor", "5"}},
         std::nullopt,
         {},
         {{"Text5", "超出常用范围 6～10"}},
         Verdict::Failed},
        {"K at 10", "sling_example", {{"factor", "10"}}, std::nullopt, {}, {}, Verdict::Failed},
        // Both: the field's own advice in the fields' order, then the rest.
        {"n 4.5 and β 30",
         "sling_example",
         {{"legs", "4.5"}, {"angle", "30"}},
         std::nullopt,
         {},
         {{"Text2", kWhole}, {"Text2", kFour}, {"Text3", kFlat}},
         Verdict::Failed},
    };
    case_rows::expect(rows);
}

// The hidden construction is not read for a minimum breaking force: α is 1.
TEST(Sling, MinimumBreakingForceTakesAlphaOne)
{
    for (const char* construction : {"6x19", "6x37", "6x61"}) {
        const CheckResult r =
            case_rows::run("sling_minimum", {{"construction", construction}, {"breaking", "240"}});
        ASSERT_FALSE(r.error);
        EXPECT_EQ(*r.detail("alpha"), 1);
        // [F] = 240 / 8 = 30 < S = 30.262.
        EXPECT_EQ(*r.detail("F_allow"), 30);
        EXPECT_EQ(r.verdict, Verdict::Failed);
    }
}
