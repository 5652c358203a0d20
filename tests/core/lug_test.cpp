/*
 * Exercises check_lug_strength, which reads a grade, plate radius, hole diameter, thickness,
 * optional cheek plates, two factors and an actual load, and reports the yield strength fy, net
 * area A and allowable load P as details. Each test builds its input from example(), changes some
 * options, runs the check and inspects the CheckResult. It looks at the error, the verdict, the
 * details and the ordered FieldWrite list. In that list Text9 gets the allowable load rounded to a
 * whole number and Text10 the verdict text in red or blue. The tests fix the double results to the
 * last bit, ties rounding to even, the order of validation and the behaviour on odd texts.
 */
#include "core/lug.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/cases.h"
#include "tests/check_input.h"

using namespace varnock;
using testing_input::Input;

namespace {

// The worked example: Q235, R 60, d 40, t 20, no cheek plates, K 2.5, K1 1.5.
Input example(const std::string& load = "5.9")
{
    // Only the four dimensions and the load are set; every other option keeps what lug_check()
    // supplies, and the tests below rely on that being the worked example's grade, factors and
    // empty cheek plates.
    return Input(lug_check(),
                 {{"radius", "60"}, {"hole-diameter", "40"}, {"thickness", "20"}, {"load", load}});
}

// The shared message for an entry that does not read as a number; errors are compared against it
// whole.
const InputError kInvalid = invalid_input_error();
// The grade message as two texts, which the prompt joins with a line feed.
const InputError kGrade{"材质必须为Q235或Q345,", " 请重新输入！"};

} // namespace

// P is about 5.878, which rounds to the 6 shown in Text9, yet the verdict compares the unrounded P
// with Q 5.9 and fails, so a shown 6 beside a failed verdict is intended.
TEST(LugStrength, ExampleShowsSixButFailsOnTheUnroundedLoad)
{
    CheckResult r = check_lug_strength(example("5.9"));
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.writes, (std::vector<FieldWrite>{{"Text9", "6", std::nullopt},
                                                 {"Text10", "吊耳强度不合格", Colour::Red}}));
    EXPECT_EQ(r.verdict, Verdict::Failed);
    // Q235 at t 20 lies in the band above 16 and up to 40 in YieldStrengthSteps, hence 225.
    EXPECT_EQ(*r.detail("fy"), 225);
    // A = (2·60 − 40)·20 = 1600, the net section across the hole with no cheek plates.
    EXPECT_EQ(*r.detail("A"), 1600);
    // (225·1600)·0.6 / ((1.5·2.5)·9800), worked out by hand.
    EXPECT_EQ(*r.detail("P"), 5.8775510204081636);
}

TEST(LugStrength, CheekPlateFiguresToTheLastDigit)
{
    // Q345, t 27: fy 315; A = (2·83 − 46)·27 + 2·(151 − 46)·19 = 7230.
    // P = (315·7230)·0.6 / ((1.6·2.8)·9800); 0.6·fy·A / (9800·K·K1), the same
    // quotient in another order, ends in ...939 instead.
    const Input in(lug_check(), cases::named("lug_with_cheek_plates").options);
    // The options come whole from the shared named case, so every user of lug_with_cheek_plates
    // sees these same figures.
    const CheckResult r = check_lug_strength(in);
    ASSERT_FALSE(r.error);
    EXPECT_EQ(*r.detail("fy"), 315);
    EXPECT_EQ(*r.detail("A"), 7230);
    EXPECT_EQ(*r.detail("P"), 31.124043367346943);
    // 31.12 rounds down to 31, and the failed verdict means the case's load is above the unrounded
    // P.
    EXPECT_EQ(r.writes, (std::vector<FieldWrite>{{"Text9", "31", std::nullopt},
                                                 {"Text10", "吊耳强度不合格", Colour::Red}}));
}

TEST(LugStrength, PassesWhenTheAllowableLoadIsAtLeastTheActualLoad)
{
    // Q 5.877 lies just below the unrounded P 5.8775..., so the check passes.
    CheckResult r = check_lug_strength(example("5.877"));
    EXPECT_EQ(r.writes.back(), (FieldWrite{"Text10", "吊耳强度合格", Colour::Blue}));
    EXPECT_EQ(r.verdict, Verdict::Passed);
    // The unrounded P equal to Q passes.
    Input in = example("2.5");
    // With R 32.25, A = (64.5 − 40)·20 = 490 and P = (225·490)·0.6 / ((1·2.7)·9800) = 66150 /
    // 26460, exactly 2.5 in doubles.
    in["radius"] = "32.25";
    in["safety-factor"] = "2.7";
    in["uneven-factor"] = "1";
    EXPECT_EQ(check_lug_strength(in).verdict, Verdict::Passed);
    // The next double above 2.5 fails, so the comparison is P ≥ Q with no tolerance.
    in["load"] = "2.5000000000000004";
    EXPECT_EQ(check_lug_strength(in).verdict, Verdict::Failed);
}

TEST(LugStrength, YieldStrengthSteps)
{
    // Only grade and t change from the example; the pairs sit on band edges and show that an upper
    // bound belongs to its band, as 16 gives 235 and 16.01 gives 225 for Q235.
    const struct {
        const char* grade;
        const char* t;
        double fy;
    } cases[] = {
        {"Q235", "16", 235},   {"Q235", "16.01", 225}, {"Q235", "25", 225}, {"Q235", "40", 225},
        {"Q235", "40.5", 215}, {"Q235", "80", 215},    {"Q345", "16", 345}, {"Q345", "16.5", 325},
        {"Q345", "25", 325},   {"Q345", "36", 315},    {"Q345", "40", 295}, {"Q345", "50", 295},
        {"Q345", "51", 275},
    };
    for (const auto& c : cases) {
        Input in = example();
        in["grade"] = c.grade;
        in["thickness"] = c.t;
        CheckResult r = check_lug_strength(in);
        ASSERT_FALSE(r.error) << c.grade << ' ' << c.t;
        EXPECT_EQ(*r.detail("fy"), c.fy) << c.grade << ' ' << c.t;
    }
}

TEST(LugStrength, CheekPlates)
{
    // The cheek term 2·(D − d)·t1 is added to the example's 1600 only when both D and t1 read as
    // non-zero. A zero in either, written 0.0, with a leading blank or as −0, leaves A alone.
    // Negative or small values are used as read: D 30 gives 2·(30 − 40)·10 = −200, hence 1400.
    const struct {
        const char* D;
        const char* t1;
        double area;
    } cases[] = {
        {"0", "10", 1600},   {"100", "0", 1600},  {"0.0", "10", 1600},   {" 0", "10", 1600},
        {"100", "-0", 1600}, {"100", "10", 2800}, {"-100", "10", -1200}, // 1600 + 2·(−100 − 40)·10
        {"30", "10", 1400},  {"100", "-10", 400},
    };
    for (const auto& c : cases) {
        Input in = example();
        in["cheek-diameter"] = c.D;
        in["cheek-thickness"] = c.t1;
        CheckResult r = check_lug_strength(in);
        ASSERT_FALSE(r.error) << c.D << ' ' << c.t1;
        EXPECT_EQ(*r.detail("A"), c.area) << c.D << ' ' << c.t1;
    }
}

TEST(LugStrength, HalfTonnesRoundToEven)
{
    // Inputs whose allowable load is exactly 2.5 and 3.5 tonnes in double arithmetic.
    const struct {
        const char* t;
        const char* K;
        double P;
        const char* shown;
    } cases[] = {{"20", "2.7", 2.5, "2"}, {"14", "1.41", 3.5, "4"}};
    // Text9 shows 2 for 2.5 and 4 for 3.5, ties going to the even whole number. In the second row
    // t 14 gives fy 235 and A 343, and 48363 / 13818 is exactly 3.5.
    for (const auto& c : cases) {
        // Load 0 keeps the verdict out of the way; only P and Text9 matter here.
        Input in = example("0");
        in["radius"] = "32.25";
        in["thickness"] = c.t;
        in["safety-factor"] = c.K;
        in["uneven-factor"] = "1";
        CheckResult r = check_lug_strength(in);
        EXPECT_EQ(*r.detail("P"), c.P);
        EXPECT_EQ(*r.text_of("Text9"), c.shown);
    }
}

TEST(LugStrength, ValidationComesBeforeTheGrade)
{
    // Each row must end with an error and no writes at all. The grade is matched as exact text, so
    // case and blanks count. Numbers are read strictly, so 12abc, 6 0, a lone blank and 1e400 are
    // refused.
    const struct {
        const char* name;
        void (*change)(Input&);
        InputError expected;
    } cases[] = {
        {"empty dimensions",
         [](Input& in) { in["radius"] = in["hole-diameter"] = in["thickness"] = ""; }, kInvalid},
        {"zero safety factor", [](Input& in) { in["safety-factor"] = "0"; }, kInvalid},
        {"letters in K1", [](Input& in) { in["uneven-factor"] = "abc"; }, kInvalid},
        {"negative hole", [](Input& in) { in["hole-diameter"] = "-40"; }, kInvalid},
        {"empty cheek diameter", [](Input& in) { in["cheek-diameter"] = ""; }, kInvalid},
        {"empty cheek thickness", [](Input& in) { in["cheek-thickness"] = ""; }, kInvalid},
        {"lower-case grade", [](Input& in) { in["grade"] = "q235"; }, kGrade},
        {"unknown grade", [](Input& in) { in["grade"] = "Q390"; }, kGrade},
        {"grade with a trailing blank", [](Input& in) { in["grade"] = "Q235 "; }, kGrade},
        {"bad grade and empty K",
         [](Input& in) {
             // Both faults at once: the numeric reading is checked first, so the invalid-input
             // error wins over the grade message.
             in["grade"] = "Q390";
             in["safety-factor"] = "";
         },
         kInvalid},
        {"thickness with letters", [](Input& in) { in["thickness"] = "12abc"; }, kInvalid},
        {"cheek diameter of letters", [](Input& in) { in["cheek-diameter"] = "abc"; }, kInvalid},
        {"blank cheek thickness", [](Input& in) { in["cheek-thickness"] = " "; }, kInvalid},
        {"radius with a blank inside", [](Input& in) { in["radius"] = "6 0"; }, kInvalid},
        {"K beyond the double range", [](Input& in) { in["safety-factor"] = "1e400"; }, kInvalid},
    };
    for (const auto& c : cases) {
        Input in = example();
        c.change(in);
        CheckResult r = check_lug_strength(in);
        ASSERT_TRUE(r.error) << c.name;
        EXPECT_EQ(*r.error, c.expected) << c.name;
        // A validation failure writes nothing, unlike a bad load, which is found after Text9 is
        // written.
        EXPECT_TRUE(r.writes.empty()) << c.name;
    }
}

TEST(LugStrength, BadActualLoadWritesTheAllowableLoadThenTheMessage)
{
    // The load is read only after P is computed and shown, so Text9 already holds 6 when the error
    // ends the check without a Text10 write.
    for (const char* load : {"", "5.9t", " ", "1e400"}) {
        CheckResult r = check_lug_strength(example(load));
        ASSERT_EQ(r.writes.size(), 1u) << load;
        EXPECT_EQ(r.writes[0], (FieldWrite{"Text9", "6", std::nullopt}));
        ASSERT_TRUE(r.error);
        EXPECT_EQ(*r.error, kInvalid);
    }
}

TEST(LugStrength, HoleWiderThanThePlateFailsWithANegativeLoad)
{
    // With d 130 wider than 2R 120, A = (120 − 130)·20 = −200, so P is negative, shown with a
    // minus sign, and fails even against Q 0.
    Input in = example("0");
    in["hole-diameter"] = "130";
    CheckResult r = check_lug_strength(in);
    EXPECT_EQ(r.text_of("Text9")->front(), '-');
    EXPECT_EQ(r.writes.back(), (FieldWrite{"Text10", "吊耳强度不合格", Colour::Red}));
}

TEST(LugStrength, OverflowEndsWithTheInputError)
{
    // R and t of 1e308 are finite as read, but A overflows to infinity, and the check reports the
    // input error before writing anything.
    Input in = example();
    in["radius"] = "1e308";
    in["thickness"] = "1e308";
    CheckResult r = check_lug_strength(in);
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.writes.empty());
}

TEST(LugStrength, OddTextsNeverCrashOrShowANonNumber)
{
    // Full-width digits, hex, nan, inf, huge and tiny exponents, long runs of nines or blanks, and
    // a comma as the point.
    const std::string odd[] = {"",
                               " ",
                               "abc",
                               "1e999",
                               "-0",
                               "１２",
                               "1e-999",
                               "0x1p3",
                               "nan",
                               "inf",
                               "-1e308",
                               "1e308",
                               std::string(10000, '9'),
                               std::string(10000, ' '),
                               "\t\n",
                               "12,5",
                               "５"};
    for (const std::string& text : odd) {
        for (const char* option :
             {"grade", "safety-factor", "uneven-factor", "cheek-diameter", "cheek-thickness",
              "radius", "thickness", "hole-diameter", "load"}) {
            // Each odd text goes into each option in turn, with load 5 so that a normal run
            // reaches a verdict.
            Input in = example("5");
            in[option] = text;
            CheckResult r = check_lug_strength(in);
            for (const FieldWrite& w : r.writes) {
                if (w.field == "Text9") {
                    EXPECT_TRUE(field_number(w.text).has_value()) << w.text;
                }
            }
            // A run either errors or completes with both Text9 and Text10; no run ends with a
            // partial result and no error.
            EXPECT_TRUE(r.error || r.writes.size() == 2);
        }
    }
}
