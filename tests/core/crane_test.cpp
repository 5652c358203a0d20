// The crane check's messages and warnings, and its figures to the last digit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/check.h"
#include "tests/cases.h"
#include "tests/check_input.h"
#include "tests/core/case_rows.h"

using namespace varnock;
using testing_input::Input;

// The tandem example to the last digit: 1.1·1.05 = 1.1550000000000002 makes
// Qj2 = 104.52750000000002, which rounds up to the 104.53 shown.
TEST(Crane, TandemFiguresToTheLastDigit)
{
    const CheckResult r = case_rows::run("crane_tandem", {});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(*r.detail("R1"), 132);
    EXPECT_EQ(*r.detail("R2"), 88);
    EXPECT_EQ(*r.detail("Qj2"), 104.52750000000002);
    EXPECT_EQ(*r.detail("eta_pct"), 74.66250000000001);
    EXPECT_EQ(*r.detail("eta_limit"), 80);
}

TEST(Crane, MessagesAndWarnings)
{
    const InputError kInvalid = invalid_input_error();
    const InputError kNoDistance{"两吊点至重心距离之和必须大于0", std::nullopt};
    const case_rows::Row rows[] = {
        {"A + B = 0",
         "crane_tandem",
         {{"distance1", "0"}, {"distance2", "0"}},
         kNoDistance,
         "Text11",
         {},
         Verdict::None},
        // B = 0: crane 1 carries nothing of G, crane 2 all 220: Qj2 = 1.155·222.5 = 256.99,
        // η2 = 183.56 % > 80.
        {"B = 0", "crane_tandem", {{"distance2", "0"}}, std::nullopt, {}, {}, Verdict::Failed},
        {"A negative",
         "crane_tandem",
         {{"distance1", "-1"}},
         kInvalid,
         "Text10",
         {},
         Verdict::None},
        {"q1 negative",
         "crane_example",
         {{"rigging1", "-0.1"}},
         kInvalid,
         "Text4",
         {},
         Verdict::None},
        // q1 = 0 is taken: Qj = 1.1·40 = 44, η = 73.3 %.
        {"q1 zero", "crane_example", {{"rigging1", "0"}}, std::nullopt, {}, {}, Verdict::Passed},
        {"weight no number",
         "crane_example",
         {{"weight", "40t"}},
         kInvalid,
         "Text1",
         {},
         Verdict::None},
        // The first failing field in description order: Kd before Qe1.
        {"Kd before Qe1",
         "crane_example",
         {{"dynamic", "0"}, {"rated1", ""}},
         kInvalid,
         "Text2",
         {},
         Verdict::None},
        // Qj = 1.05·40.8 = 42.84, η = 71.4 %.
        {"Kd below 1.1",
         "crane_example",
         {{"dynamic", "1.05"}},
         std::nullopt,
         {},
         {{"Text2", "动载系数不宜小于1.1"}},
         Verdict::Passed},
        // η2 = 74.7 % ≤ 85: passes, warned; Kb 1.3: Qj2 = 1.43·90.5 = 129.415, η2 = 92.4 % > 85.
        {"limit above 80",
         "crane_tandem",
         {{"limit", "85"}},
         std::nullopt,
         {},
         {{"Text12", "双机抬吊单机负载率不宜超过80%"}},
         Verdict::Passed},
        {"Kb outside 1.0～1.25",
         "crane_tandem",
         {{"uneven", "1.3"}, {"limit", "85"}},
         std::nullopt,
         {},
         {{"Text6", "超出常用范围 1.0～1.25"}, {"Text12", "双机抬吊单机负载率不宜超过80%"}},
         Verdict::Failed},
        {"Kb at its ends",
         "crane_tandem",
         {{"uneven", "1.0"}},
         std::nullopt,
         {},
         {},
         Verdict::Passed},
        // A single lift hides the tandem fields: neither tested nor warned.
        {"tandem fields hidden",
         "crane_example",
         {{"limit", "90"}, {"uneven", "2"}, {"distance1", "-1"}, {"rated2", "0"}},
         std::nullopt,
         {},
         {},
         Verdict::Passed},
    };
    case_rows::expect(rows);
}

// The larger ratio is named, crane 1 on a tie: equal shares and equal cranes.
TEST(Crane, TheLargerRatioIsNamedCraneOneOnATie)
{
    // R1 = R2 = 100, Qj = 1.1·1·100 = 110 each, η = 110 / 200 = 55 %.
    const CheckResult tie = case_rows::run("crane_tandem", {{"weight", "200"},
                                                            {"distance1", "5000"},
                                                            {"distance2", "5000"},
                                                            {"rigging1", "0"},
                                                            {"rigging2", "0"},
                                                            {"uneven", "1"},
                                                            {"rated1", "200"},
                                                            {"rated2", "200"}});
    ASSERT_FALSE(tie.error);
    EXPECT_EQ(tie.writes.back().text, "起重机负载率满足要求；起重机1 η=55%");
    // A larger crane 2: η2 = 104.5275 / 228 = 45.8 % below η1 = 71.9 %.
    const CheckResult first = case_rows::run("crane_tandem", {{"rated2", "228"}});
    ASSERT_FALSE(first.error);
    EXPECT_EQ(first.writes.back().text, "起重机负载率满足要求；起重机1 η=71.9%");
    const CheckResult over = case_rows::run("crane_tandem", {{"rated1", "150"}});
    // η1 = 164.01 / 150 = 109.3 % > 80.
    ASSERT_FALSE(over.error);
    EXPECT_EQ(over.writes.back().text, "起重机负载率超限；起重机1 η=109.3%");
}
