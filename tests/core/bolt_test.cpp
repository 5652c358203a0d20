/*
 * Tests the bolt strength check: check_bolt_strength runs on an Input built from bolt_check() and
 * returns a CheckResult with an optional message, the writes to result boxes, the recorded
 * quantities and a verdict. coarse_thread_pitch is tested on its own as the table behind the size
 * field. example() builds the window's default input, choose() switches the load case, and
 * expectVerdict and expectError pin down the two shapes a result can take. The tests also fix the
 * order in which messages are chosen, exact double results that depend on the order of operations,
 * and how extreme inputs end in a message instead of infinite text.
 */
#include "core/bolt.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/check_input.h"

using namespace varnock;
using testing_input::Input;

namespace varnock {
// Failures show the message, not its bytes.
void PrintTo(const InputError& error, std::ostream* os) { *os << '"' << error.prompt() << '"'; }
} // namespace varnock

namespace {

// Each message has two parts. kSurfaces has no second part, and FrictionSurfaces checks that its
// prompt() is the first part alone.
const InputError kNumbers{"输入参数存在字符或空格等", " 非数字数值,请重新输入!"};
const InputError kGrade{"螺栓等级等级必须为8.8S或", " 10.9S,请重新输入！"};
const InputError kSurfaces{"请重新输入摩擦面数！", std::nullopt};
const InputError kSize{"螺栓规格不符合国标", "要求 ,请重新输入！"};

const std::string kPassed = "螺栓强度合格，安全系数为：K=";
const std::string kFailed = "螺栓强度不合格，安全系数为：K=";

// Builds the failing verdict text from the shown factor K′ and the needed bolt count. For example,
// failedText("1.22", "11") is the tension row that carries 30 t.
std::string failedText(const std::string& factor, const std::string& count)
{
    return kFailed + factor + "需要螺栓数量为：" + count + "个";
}

// The command line's name of each load case, in the enum's order.
const char* const kCaseValues[] = {"tension", "friction"};

Input& choose(Input& in, BoltCase load_case)
{
    // Indexes kCaseValues by the enum's integer value, so the array must list the cases in enum
    // order. Returns the input so calls can be chained.
    return in.set("case", kCaseValues[static_cast<int>(load_case)]);
}

// The window's defaults (8.8S, M22, K 3) with four bolts carrying 10 t.
Input example(BoltCase load_case = BoltCase::Tension)
{
    // Only count and load are given. The other fields keep the check's defaults: 8.8S, M22 and K
    // 3.
    Input in(bolt_check(), {{"count", "4"}, {"load", "10"}});
    choose(in, load_case);
    // The friction case reads the surfaces field, so the example sets one surface for it.
    if (load_case == BoltCase::Friction)
        in["surfaces"] = "1";
    return in;
}

// The one write of a verdict: Text5 with its colour.
void expectVerdict(const CheckResult& r, const std::string& text, Colour colour)
{
    // This is an ASSERT so that a result with a message stops the test before writes[0] is read.
    // The message's prompt is printed.
    ASSERT_FALSE(r.error.has_value()) << r.error->prompt();
    ASSERT_EQ(r.writes.size(), 1u);
    EXPECT_EQ(r.writes[0], (FieldWrite{"Text5", text, colour}));
    // The colour decides the verdict: Blue means Passed and any other colour means Failed.
    EXPECT_EQ(r.verdict, colour == Colour::Blue ? Verdict::Passed : Verdict::Failed);
}

void expectError(const CheckResult& r, const InputError& error, const std::string& what)
{
    // A message must come with no box written and no verdict.
    ASSERT_TRUE(r.error.has_value()) << what;
    EXPECT_EQ(*r.error, error) << what;
    EXPECT_TRUE(r.writes.empty()) << what;
    EXPECT_EQ(r.verdict, Verdict::None) << what;
}

} // namespace

TEST(CoarseThreadPitch, HoldsTheNineteenSizes)
{
    const struct {
        double d, pitch;
    } rows[] = {
        {3, 0.5},  {3.5, 0.6}, {4, 0.7},  {5, 0.8},  {6, 1},    {7, 1},    {8, 1.25},
        {10, 1.5}, {12, 1.75}, {14, 2},   {16, 2},   {18, 2.5}, {20, 2.5}, {22, 2.5},
        {24, 3},   {27, 3},    {30, 3.5}, {33, 3.5}, {36, 4},
    };
    for (const auto& row : rows)
        EXPECT_EQ(coarse_thread_pitch(row.d), row.pitch) << row.d;
    // 22.000000000000004 is one step above 22 and must be rejected. So only exact table sizes give
    // a pitch; an off-table size, a negative size or a size beyond 36 gives nothing.
    for (double d : {0.0, 2.0, 3.6, 9.0, 11.0, 23.0, 22.000000000000004, 39.0, 40.0, -22.0})
        EXPECT_FALSE(coarse_thread_pitch(d).has_value()) << d;
}

TEST(BoltStrength, WorkedExamples)
{
    const struct {
        const char* name;
        const char* grade;
        const char* size;
        const char* safety;
        const char* count;
        const char* load;
        const char* surfaces; // nullptr: tension
        std::string text;
        Colour colour;
    } cases[] = {
        {"tension passes", "8.8S", "22", "3", "4", "10", nullptr, kPassed + "3.67", Colour::Blue},
        {"tension fails", "8.8S", "22", "3", "4", "30", nullptr, failedText("1.22", "11"),
         Colour::Red},
        {"friction fails", "8.8S", "22", "3", "4", "10", "1", failedText("1.58", "9"), Colour::Red},
        {"10.9S friction passes", "10.9S", "20", "2", "8", "10", "2", kPassed + "7.47",
         Colour::Blue},
        // N = 1.73 rounds to 2, and one more is shown although 2 would pass.
        {"M10 one more", "8.8S", "10", "3", "1", "1", nullptr, failedText("1.73", "3"),
         Colour::Red},
        // K' = 2.9998 is shown as the 3 entered, yet the bolt fails.
        {"rounds to K yet fails", "8.8S", "22", "3", "1", "3.06", nullptr, failedText("3", "2"),
         Colour::Red},
        {"typed M8", "8.8S", "8", "3", "1", "0.1", nullptr, kPassed + "10.89", Colour::Blue},
        {"typed M6", "8.8S", "6", "3", "1", "0.1", nullptr, kPassed + "5.96", Colour::Blue},
        // Fractional counts are used as they stand.
        {"fractional counts", "8.8S", "22", "3", "2.5", "10", "1.5", failedText("1.48", "6"),
         Colour::Red},
        // Leading values: '4 bolts' reads 4, '1 0' reads 10.
        {"leading values", "8.8S", "22", "3abc", "4 bolts", "1 0", nullptr, kPassed + "3.67",
         Colour::Blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input in(bolt_check());
        in["grade"] = c.grade;
        in["size"] = c.size;
        in["safety-factor"] = c.safety;
        in["count"] = c.count;
        in["load"] = c.load;
        // Rows without surfaces keep the check's default case, which is tension; the tension rows
        // give the same 3.67 as example().
        if (c.surfaces) {
            in["surfaces"] = c.surfaces;
            choose(in, BoltCase::Friction);
        }
        expectVerdict(check_bolt_strength(in), c.text, c.colour);
    }
}

TEST(BoltStrength, RecordsTheIntermediateQuantitiesInOrder)
{
    Input in = example();
    in["load"] = "30";
    const CheckResult r = check_bolt_strength(in);
    // A failing result records ten quantities, ending with the needed count N. A passing result
    // records nine; see NoNeededCountWhenPassing.
    ASSERT_EQ(r.details.size(), 10u);
    const char* order[] = {"W_load", "pitch", "d1",        "Q",        "F",
                           "A",      "sigma", "allowable", "K_actual", "N"};
    for (std::size_t i = 0; i < r.details.size(); ++i)
        EXPECT_EQ(r.details[i].symbol, order[i]);
    // Worked out by hand: d1 = 22 − 1.0825·2.5, A = 3.1415926·d1·d1 / 4 (with
    // the nearest double to π, A would be 292.36351525661161), σ = 1.3·F / A,
    // N = 294000·3·1.6·1.3 / (640·A).
    EXPECT_EQ(r.detail("W_load"), 294000.0);
    EXPECT_EQ(r.detail("pitch"), 2.5);
    EXPECT_EQ(r.detail("d1"), 19.29375);
    EXPECT_EQ(r.detail("Q"), 73500.0);
    EXPECT_EQ(r.detail("F"), 117600.0);
    // EXPECT_EQ on doubles requires the same operations in the same order. A differs from its
    // π-based value because the check uses 3.1415926.
    EXPECT_EQ(r.detail("A"), 292.36351026942771);
    EXPECT_EQ(r.detail("sigma"), 522.91067328858298);
    EXPECT_EQ(r.detail("allowable"), 213.33333333333334);
    EXPECT_EQ(r.detail("K_actual"), 1.2239184103377403);
    EXPECT_EQ(r.detail("N"), 9.804575124160932);
}

TEST(BoltStrength, FrictionForceAndNeededCount)
{
    // F = (1.3·24500) / (1·0.35); N = 98000·3·1.3·1.3 / (640·A·1·0.35), not
    // n·K / K′ = 7.5868736079816728.
    const CheckResult r = check_bolt_strength(example(BoltCase::Friction));
    // The load per bolt is 98000 / 4 = 24500, so F = 1.3 · 24500 / (1 · 0.35) = 91000.
    EXPECT_EQ(r.detail("F"), 91000.0);
    EXPECT_EQ(r.detail("N"), 7.5868736079816745);
}

TEST(BoltStrength, FiguresInTheWrittenOrder)
{
    // 10.9S M27, K 3.7, five bolts, 31 t, three friction surfaces. Worked out
    // by hand; each figure differs in its last digits when computed in
    // another order: A with d1·d1 taken first (443.10691492342596), K′ as
    // σs·A / (1.3·F), N divided by σs and then by A, the friction force
    // divided by m and then by 0.35.
    Input in(bolt_check());
    in["grade"] = "10.9S";
    in["size"] = "27";
    in["safety-factor"] = "3.7";
    in["count"] = "5";
    in["load"] = "31";
    in["surfaces"] = "3";
    const CheckResult tension = check_bolt_strength(in);
    EXPECT_EQ(tension.detail("d1"), 23.7525);
    EXPECT_EQ(tension.detail("A"), 443.10691492342602);
    EXPECT_EQ(tension.detail("sigma"), 285.21513825131808);
    EXPECT_EQ(tension.detail("K_actual"), 3.2957577419039956);
    EXPECT_EQ(tension.detail("N"), 5.613276657073814);
    choose(in, BoltCase::Friction);
    const CheckResult friction = check_bolt_strength(in);
    EXPECT_EQ(friction.detail("F"), 75226.666666666686);
    EXPECT_EQ(friction.detail("sigma"), 220.70219031352005);
    EXPECT_EQ(friction.detail("K_actual"), 4.2591330818451612);
}

TEST(BoltStrength, NoNeededCountWhenPassing)
{
    const CheckResult r = check_bolt_strength(example());
    // A passing bolt needs no count, so N is absent from the details.
    EXPECT_EQ(r.details.size(), 9u);
    EXPECT_FALSE(r.detail("N").has_value());
}

TEST(BoltStrength, PassesWhenTheStressEqualsTheAllowable)
{
    // 640 / 3.671755231013221 is exactly the stress of the example; the next
    // double up leaves the allowable stress just below it.
    Input in = example();
    in["safety-factor"] = "3.671755231013221";
    CheckResult r = check_bolt_strength(in);
    // Equal stress and allowable stress pass, which shows the comparison is σ ≤ [σ].
    ASSERT_EQ(r.detail("sigma"), r.detail("allowable"));
    expectVerdict(r, kPassed + "3.67", Colour::Blue);

    in["safety-factor"] = "3.6717552310132215";
    r = check_bolt_strength(in);
    ASSERT_GT(*r.detail("sigma"), *r.detail("allowable"));
    // The factor is still shown rounded to 3.67, but the tiny excess fails and needs 5 bolts.
    expectVerdict(r, failedText("3.67", "5"), Colour::Red);
}

TEST(BoltStrength, SizeTexts)
{
    const struct {
        const char* size;
        double pitch;
    } accepted[] = {{"8", 1.25},  {"6", 1},     {"22.0", 2.5},   {" 22 ", 2.5}, {"2.2e1", 2.5},
                    {"+22", 2.5}, {"022", 2.5}, {"\t22\t", 2.5}, {"3.5", 0.6},  {"36", 4}};
    for (const auto& c : accepted) {
        Input in = example();
        in["size"] = c.size;
        const CheckResult r = check_bolt_strength(in);
        ASSERT_FALSE(r.error.has_value()) << '\'' << c.size << '\'';
        EXPECT_EQ(r.detail("pitch"), c.pitch) << '\'' << c.size << '\'';
        EXPECT_EQ(r.writes.size(), 1u) << '\'' << c.size << '\'';
    }
    // These texts parse as numbers but are not table sizes, so they get the size message. 1e-400
    // is included among them.
    for (const char* size : {"23", "9", "40", "3.6", "0", "-22", "1e-400"}) {
        Input in = example();
        in["size"] = size;
        expectError(check_bolt_strength(in), kSize, size);
    }
    // Not a number as a whole: the message of the numbers.
    for (const char* size : {"M22", "", " ", "22mm", "2 2", "22\n", "２２", "1e400"}) {
        Input in = example();
        in["size"] = size;
        expectError(check_bolt_strength(in), kNumbers, size);
    }
}

TEST(BoltStrength, GradeTexts)
{
    // The grade must equal 8.8S or 10.9S exactly, so case, blanks or a missing S each give the
    // grade message.
    for (const char* grade : {"8.8s", " 8.8S", "8.8S ", "8.8", "10.9", "10.9s", "", "9.8S"}) {
        Input in = example();
        in["grade"] = grade;
        expectError(check_bolt_strength(in), kGrade, grade);
    }
}

TEST(BoltStrength, NumberFieldsMustLeadWithAPositiveValue)
{
    const struct {
        const char* field;
        const char* text;
    } cases[] = {
        {"safety-factor", ""}, {"safety-factor", "0"}, {"safety-factor", "-3"},
        {"count", ""},         {"count", "abc"},       {"count", "."},
        {"load", ""},          {"load", "-10"},        {"load", "T10"},
        {"load", "０.５"},
    };
    for (const auto& c : cases) {
        Input in = example();
        in[c.field] = c.text;
        expectError(check_bolt_strength(in), kNumbers, c.text);
    }
}

TEST(BoltStrength, MessagesComeInTheirOrder)
{
    // Messages are chosen in a fixed order: number fields, then grade, then friction surfaces,
    // then size. Each step below fixes the earlier ones to reach the next.
    Input in = example();
    in["safety-factor"] = "";
    in["grade"] = "9.8S";
    in["size"] = "23";
    expectError(check_bolt_strength(in), kNumbers, "numbers before grade");

    in = example(BoltCase::Friction);
    in["grade"] = "9.8S";
    in["size"] = "23";
    in["surfaces"] = "";
    expectError(check_bolt_strength(in), kGrade, "grade before surfaces and size");

    in = example(BoltCase::Friction);
    in["surfaces"] = "0";
    in["size"] = "M22";
    expectError(check_bolt_strength(in), kSurfaces, "surfaces before size");

    in = example();
    // A zero count gives the numbers message even though the size text is not a number either.
    in["count"] = "0";
    in["size"] = "M22";
    expectError(check_bolt_strength(in), kNumbers, "numbers with a bad size");
}

TEST(BoltStrength, FrictionSurfaces)
{
    for (const char* surfaces : {"", "0", "abc", "-1", " "}) {
        Input in = example(BoltCase::Friction);
        in["surfaces"] = surfaces;
        expectError(check_bolt_strength(in), kSurfaces, surfaces);
        // The prompt itself is compared so that the missing second part adds nothing.
        EXPECT_EQ(check_bolt_strength(in).error->prompt(), "请重新输入摩擦面数！");
    }
    // The tension case neither tests nor reads the field.
    for (const char* surfaces : {"", "abc", "0", "1e400"}) {
        Input in = example();
        in["surfaces"] = surfaces;
        expectVerdict(check_bolt_strength(in), kPassed + "3.67", Colour::Blue);
    }
}

TEST(BoltStrength, OutOfRangeStepsEndWithTheNumbersMessage)
{
    const struct {
        const char* field;
        const char* text;
        BoltCase load_case;
    } cases[] = {
        {"load", "1e400", BoltCase::Tension},           // W infinite
        {"load", "1e305", BoltCase::Tension},           // W' overflows
        {"count", "1e-320", BoltCase::Tension},         // Q overflows
        {"count", "1e400", BoltCase::Tension},          // sigma 0: K' infinite
        {"load", "1e-310", BoltCase::Tension},          // K' infinite
        {"load", "1e-307", BoltCase::Tension},          // K' just beyond the range
        {"safety-factor", "1e400", BoltCase::Tension},  // N infinite
        {"safety-factor", "1e-310", BoltCase::Tension}, // [sigma] infinite
        {"surfaces", "1e-320", BoltCase::Friction},     // F overflows
        {"surfaces", "1e400", BoltCase::Friction},      // F 0
    };
    for (const auto& c : cases) {
        Input in = example(c.load_case);
        in[c.field] = c.text;
        expectError(check_bolt_strength(in), kNumbers, c.text);
    }
}

TEST(BoltStrength, ExtremeButFiniteInputsWriteNumbers)
{
    const struct {
        const char* load;
        const char* count;
    } cases[] = {{"1e300", "1e300"},
                 {"1e-300", "1"},
                 {"1e100", "1"},
                 {"1e-5", "1e5"},
                 {"1e-306", "1"}}; // K' = 9.2E+306 is too large to scale when rounded
    for (const auto& c : cases) {
        Input in = example();
        in["load"] = c.load;
        in["count"] = c.count;
        const CheckResult r = check_bolt_strength(in);
        ASSERT_FALSE(r.error.has_value()) << c.load;
        const std::string& text = r.writes.at(0).text;
        // Extreme but finite inputs must still write digits, never an infinity or NaN spelling.
        for (const char* bad : {"Inf", "NaN", "inf", "nan"})
            EXPECT_EQ(text.find(bad), std::string::npos) << text;
    }

    Input in = example();
    in["load"] = "1e-306";
    in["count"] = "1";
    const CheckResult r = check_bolt_strength(in);
    // The expected text is built with number_text from the recorded K′. The following line then
    // checks that the figure appears in exponent form.
    expectVerdict(r, kPassed + number_text(*r.detail("K_actual")), Colour::Blue);
    EXPECT_NE(r.writes[0].text.find("E+306"), std::string::npos) << r.writes[0].text;
}
