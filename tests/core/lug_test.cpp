#include "core/lug.h"

#include <gtest/gtest.h>

#include <string>

using namespace varnock;

namespace {

// The worked example: Q235, R 60, d 40, t 20, no cheek plates, K 2.5, K1 1.5.
LugInput example(const std::string& load = "5.9")
{
    LugInput in;
    in.radius = "60";
    in.hole = "40";
    in.thickness = "20";
    in.load = load;
    return in;
}

const InputError kInvalid = invalid_input_error();
const InputError kGrade{"材质必须为Q235或Q345,", " 请重新输入！"};

} // namespace

TEST(LugStrength, ExampleShowsSixButFailsOnTheUnroundedLoad)
{
    CheckResult r = check_lug_strength(example("5.9"));
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.writes, (std::vector<FieldWrite>{{"Text9", "6", std::nullopt},
                                                 {"Text10", "吊耳强度不合格", Colour::Red}}));
    EXPECT_EQ(r.verdict, Verdict::Failed);
    EXPECT_EQ(*r.detail("fy"), 225);
    EXPECT_EQ(*r.detail("A"), 1600);
    // (225·1600)·0.6 / ((1.5·2.5)·9800), worked out by hand.
    EXPECT_EQ(*r.detail("P"), 5.8775510204081636);
}

TEST(LugStrength, CheekPlateFiguresToTheLastDigit)
{
    // Q345, t 27: fy 315; A = (2·83 − 46)·27 + 2·(151 − 46)·19 = 7230.
    // P = (315·7230)·0.6 / ((1.6·2.8)·9800); 0.6·fy·A / (9800·K·K1), the same
    // quotient in another order, ends in ...939 instead.
    LugInput in;
    in.grade = "Q345";
    in.safety = "2.8";
    in.uneven = "1.6";
    in.radius = "83";
    in.thickness = "27";
    in.cheek_d = "151";
    in.cheek_t = "19";
    in.hole = "46";
    in.load = "31.2";
    const CheckResult r = check_lug_strength(in);
    ASSERT_FALSE(r.error);
    EXPECT_EQ(*r.detail("fy"), 315);
    EXPECT_EQ(*r.detail("A"), 7230);
    EXPECT_EQ(*r.detail("P"), 31.124043367346943);
    EXPECT_EQ(r.writes, (std::vector<FieldWrite>{{"Text9", "31", std::nullopt},
                                                 {"Text10", "吊耳强度不合格", Colour::Red}}));
}

TEST(LugStrength, PassesWhenTheAllowableLoadIsAtLeastTheActualLoad)
{
    CheckResult r = check_lug_strength(example("5.877"));
    EXPECT_EQ(r.writes.back(), (FieldWrite{"Text10", "吊耳强度合格", Colour::Blue}));
    EXPECT_EQ(r.verdict, Verdict::Passed);
    // The unrounded P equal to Q passes.
    LugInput in = example("2.5");
    in.radius = "32.25";
    in.safety = "2.7";
    in.uneven = "1";
    EXPECT_EQ(check_lug_strength(in).verdict, Verdict::Passed);
    in.load = "2.5000000000000004";
    EXPECT_EQ(check_lug_strength(in).verdict, Verdict::Failed);
}

TEST(LugStrength, YieldStrengthSteps)
{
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
        LugInput in = example();
        in.grade = c.grade;
        in.thickness = c.t;
        CheckResult r = check_lug_strength(in);
        ASSERT_FALSE(r.error) << c.grade << ' ' << c.t;
        EXPECT_EQ(*r.detail("fy"), c.fy) << c.grade << ' ' << c.t;
    }
}

TEST(LugStrength, CheekPlates)
{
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
        LugInput in = example();
        in.cheek_d = c.D;
        in.cheek_t = c.t1;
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
    for (const auto& c : cases) {
        LugInput in = example("0");
        in.radius = "32.25";
        in.thickness = c.t;
        in.safety = c.K;
        in.uneven = "1";
        CheckResult r = check_lug_strength(in);
        EXPECT_EQ(*r.detail("P"), c.P);
        EXPECT_EQ(*r.text_of("Text9"), c.shown);
    }
}

TEST(LugStrength, ValidationComesBeforeTheGrade)
{
    const struct {
        const char* name;
        void (*change)(LugInput&);
        InputError expected;
    } cases[] = {
        {"empty dimensions", [](LugInput& in) { in.radius = in.hole = in.thickness = ""; },
         kInvalid},
        {"zero safety factor", [](LugInput& in) { in.safety = "0"; }, kInvalid},
        {"letters in K1", [](LugInput& in) { in.uneven = "abc"; }, kInvalid},
        {"negative hole", [](LugInput& in) { in.hole = "-40"; }, kInvalid},
        {"empty cheek diameter", [](LugInput& in) { in.cheek_d = ""; }, kInvalid},
        {"empty cheek thickness", [](LugInput& in) { in.cheek_t = ""; }, kInvalid},
        {"lower-case grade", [](LugInput& in) { in.grade = "q235"; }, kGrade},
        {"unknown grade", [](LugInput& in) { in.grade = "Q390"; }, kGrade},
        {"grade with a trailing blank", [](LugInput& in) { in.grade = "Q235 "; }, kGrade},
        {"bad grade and empty K",
         [](LugInput& in) {
             in.grade = "Q390";
             in.safety = "";
         },
         kInvalid},
        {"thickness with letters", [](LugInput& in) { in.thickness = "12abc"; }, kInvalid},
        {"cheek diameter of letters", [](LugInput& in) { in.cheek_d = "abc"; }, kInvalid},
        {"blank cheek thickness", [](LugInput& in) { in.cheek_t = " "; }, kInvalid},
        {"radius with a blank inside", [](LugInput& in) { in.radius = "6 0"; }, kInvalid},
        {"K beyond the double range", [](LugInput& in) { in.safety = "1e400"; }, kInvalid},
    };
    for (const auto& c : cases) {
        LugInput in = example();
        c.change(in);
        CheckResult r = check_lug_strength(in);
        ASSERT_TRUE(r.error) << c.name;
        EXPECT_EQ(*r.error, c.expected) << c.name;
        EXPECT_TRUE(r.writes.empty()) << c.name;
    }
}

TEST(LugStrength, BadActualLoadWritesTheAllowableLoadThenTheMessage)
{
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
    LugInput in = example("0");
    in.hole = "130";
    CheckResult r = check_lug_strength(in);
    EXPECT_EQ(r.text_of("Text9")->front(), '-');
    EXPECT_EQ(r.writes.back(), (FieldWrite{"Text10", "吊耳强度不合格", Colour::Red}));
}

TEST(LugStrength, OverflowEndsWithTheInputError)
{
    LugInput in = example();
    in.radius = "1e308";
    in.thickness = "1e308";
    CheckResult r = check_lug_strength(in);
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.writes.empty());
}

TEST(LugStrength, OddTextsNeverCrashOrShowANonNumber)
{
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
        for (int field = 0; field < 9; ++field) {
            LugInput in = example("5");
            std::string* fields[] = {&in.grade,     &in.safety,  &in.uneven,
                                     &in.cheek_d,   &in.cheek_t, &in.radius,
                                     &in.thickness, &in.hole,    &in.load};
            *fields[field] = text;
            CheckResult r = check_lug_strength(in);
            for (const FieldWrite& w : r.writes) {
                if (w.field == "Text9") {
                    EXPECT_TRUE(field_number(w.text).has_value()) << w.text;
                }
            }
            EXPECT_TRUE(r.error || r.writes.size() == 2);
        }
    }
}
