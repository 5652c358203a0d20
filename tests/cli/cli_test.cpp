// varnock-cli on single cases: the texts the windows show, the message on
// standard error, exit statuses, the calculation sheet and JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "core/lug.h"
#include "tests/cases.h"
#include "tests/check_input.h"
#include "tests/cli/case_command.h"
#include "tests/cli/run_cli.h"

using cli_test::run_cli;

namespace {

// The input-error text many cases share, two lines each ending in a newline; below it answers
// empty texts, letters, units and zero strengths or safety factors alike.
const std::string kInvalid = "输入参数存在字符或空格等\n 非数字数值,请重新输入!\n";

// One command line and everything it must produce; standard output and standard error are compared
// whole, so a missing or extra final newline fails the case.
struct Case {
    // Also the test's name suffix, so it holds only letters, digits and underscores as Google Test
    // requires.
    const char* name;
    std::vector<std::string> args;
    std::string out; // standard output, exactly
    std::string err; // standard error, exactly
    // Exit status: in these cases 0 when the verdict passes, 1 when it fails, 2 when a message
    // ends the check.
    int status;
};

// Lets Google Test print a parameter as its name alone in failure messages rather than as the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CheckCase : public testing::TestWithParam<Case> {};

// All three parts are checked with EXPECT, so one run reports every mismatch at once.
TEST_P(CheckCase, PrintsTheWindowTexts)
{
    const Case& c = GetParam();
    const cli_test::Run run = run_cli(c.args);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

// True for an option whose value is the next argument: it starts with "--", carries no "=" and is
// neither of the two flags without a value. "--radius" gives true; "--load=5.8", "--details" and
// "60" give false.
bool is_value_option(const std::string& a)
{
    return a.rfind("--", 0) == 0 && a.find('=') == std::string::npos && a != "--details" &&
           a != "--json";
}

// Cuts an "=value" off; without "=" find gives npos and substr keeps the whole text, so
// "--load=5.8" and "--load" both give "--load".
std::string option_name(const std::string& a) { return a.substr(0, a.find('=')); }

// The base arguments with the options of `more` put in place of the same
// options there (the program refuses an option given twice).
std::vector<std::string> with(const std::vector<std::string>& base,
                              const std::vector<std::string>& more)
{
    // Names of the options in `more`; its values are passed over because they do not start with
    // "--".
    std::vector<std::string> replaced;
    for (std::size_t i = 0; i < more.size(); ++i)
        if (more[i].rfind("--", 0) == 0)
            replaced.push_back(option_name(more[i]));
    std::vector<std::string> out;
    for (std::size_t i = 0; i < base.size(); ++i) {
        // Decided before the filter so that a dropped option drops its value too.
        const bool takes_next = is_value_option(base[i]);
        if (std::find(replaced.begin(), replaced.end(), option_name(base[i])) == replaced.end()) {
            out.push_back(base[i]);
            // The bound check keeps a trailing value option without a value from reading past the
            // end; it is then copied alone.
            if (takes_next && i + 1 < base.size())
                out.push_back(base[i + 1]);
        }
        // Skips the value whether it was kept or dropped. Example: kLug with more {"--thickness",
        // "30", "--load="} drops "--thickness 20" and gives lug --radius 60 --hole-diameter 40
        // --thickness 30 --load=.
        if (takes_next)
            ++i;
    }
    // The replacements follow the kept arguments in their given order.
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// The worked example of each check: the texts its result boxes show, with
// their captions and units.
std::vector<Case> workedExamples()
{
    std::vector<Case> all;
    for (const cases::Case& c : cases::worked_examples())
        all.push_back({c.name.c_str(), cli_test::command(c), cli_test::printed(c), "", c.status});
    return all;
}

INSTANTIATE_TEST_SUITE_P(WorkedExample, CheckCase, testing::ValuesIn(workedExamples()),
                         [](const auto& info) { return std::string(info.param.name); });

// The lug's worked example with further options.
std::vector<std::string> lugExample(const std::vector<std::string>& more)
{
    // The further options are only appended, so they must not repeat one of the example's, which
    // the program refuses; with() is the way to change one.
    std::vector<std::string> args = cli_test::command(cases::worked_example("lug"));
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// R 60, d 40, t 20, no cheek plates, Q235: A = 1600, P = 5.877..., shown 6.
const std::vector<std::string> kLug = {"lug", "--radius",        "60", "--thickness",
                                       "20",  "--hole-diameter", "40"};

// Output printed before the field that fails stays on standard output, as the allowable load does
// when the load text is bad. With no options the lug fails validation, its radius having no
// default text. Numbers are checked before the grade, so an empty safety factor gives the
// input-error text even with Q390, and a lower-case grade is refused.
INSTANTIATE_TEST_SUITE_P(
    Lug, CheckCase,
    testing::Values(
        Case{"passes", with(kLug, {"--load=5.8"}),
             "吊耳允许吊重：6 T\n强度校核结果：吊耳强度合格\n", "", 0},
        Case{"defaults_fail_validation", {"lug"}, "", kInvalid, 2},
        Case{"grade_case_counts", with(kLug, {"--grade", "q235", "--load", "1"}), "",
             "材质必须为Q235或Q345,\n 请重新输入！\n", 2},
        Case{"validation_before_grade", with(kLug, {"--grade", "Q390", "--safety-factor="}), "",
             kInvalid, 2},
        // The actual load is read after the allowable load is written.
        Case{"empty_load_after_allowable", with(kLug, {"--thickness", "30", "--load="}),
             "吊耳允许吊重：9 T\n", kInvalid, 2},
        Case{"load_with_unit", with(kLug, {"--load", "5t"}), "吊耳允许吊重：6 T\n", kInvalid, 2},
        Case{"thickness_not_a_number", with(kLug, {"--thickness", "12abc", "--load", "1"}), "",
             kInvalid, 2},
        Case{"cheek_plates",
             with(kLug, {"--cheek-diameter", "100", "--cheek-thickness", "10", "--load", "10"}),
             "吊耳允许吊重：10 T\n强度校核结果：吊耳强度合格\n", "", 0},
        Case{"blank_zero_means_no_cheeks",
             with(kLug, {"--cheek-diameter", " 0", "--cheek-thickness", "10", "--load", "5.9"}),
             "吊耳允许吊重：6 T\n强度校核结果：吊耳强度不合格\n", "", 1},
        Case{"empty_cheek_text", with(kLug, {"--cheek-thickness", "", "--load", "1"}), "", kInvalid,
             2},
        Case{"q345_thick_plate",
             {"lug", "--grade", "Q345", "--radius", "100", "--thickness", "51", "--hole-diameter",
              "50", "--load", "-1"},
             "吊耳允许吊重：34 T\n强度校核结果：吊耳强度合格\n",
             "",
             0},
        Case{"hole_wider_than_plate", with(kLug, {"--hole-diameter", "130", "--load", "0"}),
             "吊耳允许吊重：-1 T\n强度校核结果：吊耳强度不合格\n", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

const std::vector<std::string> kWeld = {"weld", "--load", "5", "--length", "200"};
// The passing verdict up to its safety factor, which follows with two decimals in these cases.
const std::string kWeldPass = "强度校核结果：吊耳焊缝强度合格；安全系数为：K=";

// Fields the chosen position and form do not use are not read, so "abc" as leg and an empty offset
// pass next to a CJP weld on the plate, while an upright weld needs its offset. On the plate with
// t = 20 the factor is 225 / 12.25 = 18.367..., shown 18.37.
INSTANTIATE_TEST_SUITE_P(
    Weld, CheckCase,
    testing::Values(
        Case{"on_plate_cjp", with(kWeld, {"--plate-thickness", "20"}), kWeldPass + "18.37\n", "",
             0},
        Case{"on_plate_fillet", with(kWeld, {"--form", "fillet", "--leg", "8"}),
             kWeldPass + "10.39\n", "", 0},
        Case{"lapped", with(kWeld, {"--position", "lapped", "--leg", "8"}), kWeldPass + "1.56\n",
             "", 0},
        // A lapped lug is always fillet-welded: the window hides CJP then.
        Case{"lapped_ignores_cjp", with(kWeld, {"--position=lapped", "--form=cjp", "--leg=8"}),
             kWeldPass + "1.56\n", "", 0},
        Case{"lapped_fails",
             {"weld", "--position", "lapped", "--load", "20", "--length", "200", "--leg", "8"},
             "强度校核结果：吊耳焊缝强度不合格\n",
             "",
             1},
        Case{"upright_cjp",
             with(kWeld, {"--position", "upright", "--plate-thickness", "20", "--offset", "100"}),
             kWeldPass + "4.63\n", "", 0},
        Case{"unused_fields_not_tested",
             with(kWeld, {"--plate-thickness", "20", "--leg", "abc", "--offset="}),
             kWeldPass + "18.37\n", "", 0},
        Case{"upright_needs_offset",
             with(kWeld, {"--position", "upright", "--plate-thickness", "20"}), "", kInvalid, 2},
        Case{"unit_in_field", with(kWeld, {"--plate-thickness", "20mm"}), "", kInvalid, 2},
        Case{"strength_zero", with(kWeld, {"--plate-thickness", "20", "--tensile-strength", "0"}),
             "", kInvalid, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Each spreader case adds its own lower spacing; h2 is left out here.
const std::vector<std::string> kSpreader = {
    "spreader", "--rope-length", "3000", "--upper-spacing", "3000", "--h1", "100", "--diameter",
    "219",      "--wall",        "8",    "--load",          "5"};

// Letters in h2 count as zero while an empty h2 is an input error; without h1, or with a zero
// safety factor, the message ends the check with nothing printed. The failing text gives σ and λ
// in place of the factor K.
INSTANTIATE_TEST_SUITE_P(
    Spreader, CheckCase,
    testing::Values(
        Case{"fails_on_bending", with(kSpreader, {"--lower-spacing", "5000"}),
             "强度校核结果：吊梁强度不合格！吊梁实际应力σ=181.55  吊梁刚度λ=28.42\n", "", 1},
        Case{"no_bending", with(kSpreader, {"--lower-spacing", "3000"}),
             "强度校核结果：吊梁强度合格  吊梁实际安全系数K=18.9\n", "", 0},
        Case{"h2_letters_count_as_zero",
             with(kSpreader, {"--lower-spacing", "4000", "--h2", "abc"}),
             "强度校核结果：吊梁强度合格  吊梁实际安全系数K=2.3\n", "", 0},
        Case{"h2_empty", with(kSpreader, {"--lower-spacing", "4000", "--h2="}), "", kInvalid, 2},
        Case{"h1_missing",
             {"spreader", "--lower-spacing", "4000", "--rope-length", "3000", "--upper-spacing",
              "3000", "--diameter", "219", "--wall", "8"},
             "",
             kInvalid,
             2},
        Case{"safety_factor_zero",
             with(kSpreader, {"--lower-spacing", "4000", "--safety-factor", "0"}), "", kInvalid, 2},
        Case{"h2_equal_to_l2", with(kSpreader, {"--lower-spacing", "4000", "--h2", "3000"}), "",
             kInvalid, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Without --case the bolt check runs its tension case.
const std::vector<std::string> kBolt = {"bolt", "--count", "4", "--load", "10"};

// A size with blanks around it gives the same K = 3.67 as no size at all, while "M22" is an input
// error and 23, outside the table, has its own message. A failed check also prints the number of
// bolts needed. Surfaces are read only in the friction case: missing there they end it, while
// "abc" in the tension case changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Bolt, CheckCase,
    testing::Values(
        Case{"tension_passes", kBolt, "强度校核结果：螺栓强度合格，安全系数为：K=3.67\n", "", 0},
        Case{"friction_fails", with(kBolt, {"--case", "friction", "--surfaces", "1"}),
             "强度校核结果：螺栓强度不合格，安全系数为：K=1.58需要螺栓数量为：9个\n", "", 1},
        Case{"friction_passes",
             {"bolt", "--case", "friction", "--grade", "10.9S", "--size", "20", "--safety-factor",
              "2", "--count", "8", "--load", "10", "--surfaces", "2"},
             "强度校核结果：螺栓强度合格，安全系数为：K=7.47\n",
             "",
             0},
        Case{"factor_rounds_to_entered",
             {"bolt", "--count", "1", "--load", "3.06"},
             "强度校核结果：螺栓强度不合格，安全系数为：K=3需要螺栓数量为：2个\n",
             "",
             1},
        Case{"size_with_prefix", with(kBolt, {"--size", "M22"}), "", kInvalid, 2},
        Case{"size_outside_table", with(kBolt, {"--size", "23"}), "",
             "螺栓规格不符合国标\n要求 ,请重新输入！\n", 2},
        Case{"size_typed_with_blanks", with(kBolt, {"--size", " 22 "}),
             "强度校核结果：螺栓强度合格，安全系数为：K=3.67\n", "", 0},
        Case{"grade_lower_case", with(kBolt, {"--grade", "8.8s"}), "",
             "螺栓等级等级必须为8.8S或\n 10.9S,请重新输入！\n", 2},
        Case{"friction_without_surfaces", with(kBolt, {"--case", "friction"}), "",
             "请重新输入摩擦面数！\n", 2},
        Case{"tension_ignores_surfaces", with(kBolt, {"--surfaces", "abc"}),
             "强度校核结果：螺栓强度合格，安全系数为：K=3.67\n", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// L1 + L2 + L3 = 6000 is the beam's length: x = 6000 is accepted, 6001 is outside.
const std::vector<std::string> kBeam = {"beam", "--E",  "206",  "--I",  "100000000", "--L1",
                                        "1000", "--L2", "4000", "--L3", "1000"};
// The uniform case adds only its load q.
const std::vector<std::string> kUniform = with(kBeam, {"--q", "0.001"});
// The point loads satisfy L4 < L1 < L4 + L5 < L1 + L2 < L4 + L5 + L6 < L1 + L2 + L3, that is 500 <
// 1000 < 3000 < 5000 < 5500 < 6000.
const std::vector<std::string> kPoint =
    with(kBeam, {"--case", "point", "--L4", "500", "--L5", "2500", "--L6", "2500", "--p1", "1",
                 "--p2", "2", "--p3", "1"});
// Message for an x outside 0 to L1 + L2 + L3; both ends belong to the beam.
const std::string kOutside = "计算点位置不在吊梁范围\n内，请重新输入参数！\n";

// A blank x counts as 0 but a missing x has its own message. In the point case q is not read, and
// p2 given as "0" computes while an empty p2 is an input error. The beam has no verdict, and these
// computed cases exit 0.
INSTANTIATE_TEST_SUITE_P(
    Beam, CheckCase,
    testing::Values(Case{"uniform_left_end", with(kUniform, {"--x", "0"}),
                         "x点转角值θ:-0.04 度\nx点挠度值f:0.7 mm\n", "", 0},
                    Case{"uniform_in_span", with(kUniform, {"--x", "2000"}),
                         "x点转角值θ:-0.04 度\nx点挠度值f:-0.8 mm\n", "", 0},
                    Case{"point_midspan", with(kPoint, {"--x", "3000"}),
                         "x点转角值θ:0 度\nx点挠度值f:-0.8 mm\n", "", 0},
                    Case{"point_left_end", with(kPoint, {"--x", "0"}),
                         "x点转角值θ:-0.02 度\nx点挠度值f:0.4 mm\n", "", 0},
                    Case{"blank_x_is_zero", with(kUniform, {"--x", " "}),
                         "x点转角值θ:-0.04 度\nx点挠度值f:0.7 mm\n", "", 0},
                    Case{"right_end_accepted", with(kUniform, {"--x", "6000"}),
                         "x点转角值θ:0.04 度\nx点挠度值f:0.7 mm\n", "", 0},
                    Case{"x_missing", kUniform, "", "请输入计算点位置参数x!\n", 2},
                    Case{"x_before_beam", with(kUniform, {"--x", "-1"}), "", kOutside, 2},
                    Case{"x_after_beam", with(kUniform, {"--x=6001"}), "", kOutside, 2},
                    Case{"E_empty", with(kUniform, {"--E=", "--x", "0"}), "", kInvalid, 2},
                    Case{"uniform_q_zero", with(kBeam, {"--q", "0", "--x", "0"}), "", kInvalid, 2},
                    Case{"point_ignores_q", with(kPoint, {"--q", "0", "--x", "3000"}),
                         "x点转角值θ:0 度\nx点挠度值f:-0.8 mm\n", "", 0},
                    Case{"point_p2_empty", with(kPoint, {"--p2=", "--x", "0"}), "", kInvalid, 2},
                    Case{"point_p2_zero_text", with(kPoint, {"--p2", "0", "--x", "0"}),
                         "x点转角值θ:0.03 度\nx点挠度值f:-0.5 mm\n", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Wrong usage: nothing on standard output, one line naming the fault.
struct Usage {
    const char* name;
    std::vector<std::string> args;
    // Text that must appear in the error line: the refused check, option or value.
    std::string named;
};

void PrintTo(const Usage& u, std::ostream* os) { *os << u.name; }

class WrongUsage : public testing::TestWithParam<Usage> {};

// Status 64, nothing on standard output and one line on standard error naming the fault.
TEST_P(WrongUsage, ExitsWith64AndOneLineNamingIt)
{
    const Usage& u = GetParam();
    const cli_test::Run run = run_cli(u.args);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    // Needed before the next check: for an empty text size() - 1 wraps to npos, which find would
    // also return, and the check would pass.
    ASSERT_FALSE(run.err.empty());
    // The first newline is the last character, so the text is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(u.named), std::string::npos) << run.err;
}

// Choice values are matched exactly, so "CJP" and "Point" are refused, and an empty one is refused
// too; a repeated option, a stray argument and --csv with --json are usage faults as well.
INSTANTIATE_TEST_SUITE_P(
    Cli, WrongUsage,
    testing::Values(Usage{"no_check", {}, "check"},
                    Usage{"unknown_check", {"hoist", "--load", "1"}, "hoist"},
                    Usage{
                        "unknown_option", {"lug", "--radius", "60", "--colour", "red"}, "--colour"},
                    Usage{"bad_position", {"weld", "--position", "side"}, "side"},
                    Usage{"bad_form", {"weld", "--form=CJP"}, "--form"},
                    Usage{"bad_bolt_case", {"bolt", "--case", "shear"}, "shear"},
                    Usage{"bad_beam_case", {"beam", "--case", "Point"}, "Point"},
                    Usage{"empty_case", {"beam", "--case="}, "--case"},
                    Usage{"missing_value", {"lug", "--load"}, "--load"},
                    Usage{"repeated_option", {"lug", "--load", "1", "--load", "2"}, "--load"},
                    Usage{"stray_argument", {"lug", "60"}, "60"},
                    Usage{"csv_with_json", {"lug", "--csv", "-", "--json"}, "--json"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each check refuses the options of the others it does not have, naming
// the option, as any wrong usage.
TEST(Cli, AnOptionOfAnotherCheckIsWrongUsage)
{
    // Every command-line option of a check: its fields' options, leaving out fields with an empty
    // option, and its choices' options.
    const auto optionsOf = [](const varnock::Check& check) {
        std::set<std::string> all;
        for (const varnock::FieldSpec& f : check.fields)
            if (!f.option.empty())
                all.emplace(f.option);
        for (const varnock::ChoiceSpec& c : check.choices)
            all.emplace(c.option);
        return all;
    };
    for (const varnock::Check* check : varnock::all_checks()) {
        const std::set<std::string> own = optionsOf(*check);
        // Options some other check has and this one lacks; an option both have stays acceptable.
        std::set<std::string> foreign;
        for (const varnock::Check* other : varnock::all_checks())
            for (const std::string& option : optionsOf(*other))
                if (!own.contains(option))
                    foreign.insert(option);
        for (const std::string& option : foreign) {
            // A plain number as value, so a refusal comes from the option and not from its text.
            const cli_test::Run run = run_cli({std::string(check->name), "--" + option, "8"});
            EXPECT_EQ(run.status, 64) << check->name << " --" << option;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
            EXPECT_NE(run.err.find("--" + option), std::string::npos) << run.err;
        }
    }
}

// Scripts iterate the checks by their names, one a line, in the list's
// order; an unknown check's message offers them: "a, b or c".
TEST(Cli, ListsTheChecksByName)
{
    std::string lines, sentence;
    const auto checks = varnock::all_checks();
    for (std::size_t k = 0; k < checks.size(); ++k) {
        lines += std::string(checks[k]->name) + "\n";
        // Joins the names as "a", "a or b", "a, b or c": the first name has no separator, the last
        // gets " or ", the others ", ".
        sentence += (k == 0                   ? ""
                     : k + 1 == checks.size() ? " or "
                                              : ", ") +
                    std::string(checks[k]->name);
    }
    // --list-checks prints one name a line in all_checks() order and exits 0.
    const cli_test::Run list = run_cli({"--list-checks"});
    EXPECT_EQ(list.out, lines);
    EXPECT_EQ(list.err, "");
    EXPECT_EQ(list.status, 0);
    const cli_test::Run unknown = run_cli({"hoist"});
    // The unknown-check message byte for byte, with the sentence built above.
    EXPECT_EQ(unknown.err,
              "varnock-cli: unknown check 'hoist' (choose " + sentence + ") (see --help)\n");
    EXPECT_EQ(unknown.status, 64);
}

TEST(Cli, OptionValuesReachTheCoreUnchanged)
{
    // "--x -1": a value that looks like an option is still the value.
    EXPECT_EQ(run_cli(with(kUniform, {"--x", "-1"})).err, kOutside);
    // "--load=" and "--load ''" are both the empty text, also before another option.
    const cli_test::Run eq = run_cli(with(kLug, {"--load=", "--grade", "Q345"}));
    // The separate empty argument must give the same output and status as "--load=".
    const cli_test::Run sep = run_cli(with(kLug, {"--load", "", "--grade", "Q345"}));
    EXPECT_EQ(eq.out, "吊耳允许吊重：8 T\n"); // fy 325 for Q345 at t = 20
    EXPECT_EQ(eq.err, kInvalid);
    EXPECT_EQ(sep.out, eq.out);
    EXPECT_EQ(sep.status, 2);
    // An "=" inside a value belongs to it; quotes are not stripped, commas
    // do not split.
    EXPECT_EQ(run_cli(with(kLug, {"--load=1=2"})).status, 2);
    // The quotes stay part of the text, which is then not a number.
    EXPECT_EQ(run_cli(with(kLug, {"--load=\"5.9\""})).err, kInvalid);
    EXPECT_EQ(run_cli(with(kLug, {"--load", "5.9", "--grade", "Q,235"})).status, 2);
}

TEST(Cli, HelpListsCaptionUnitAndDefault)
{
    // The top-level help names each check.
    const cli_test::Run top = run_cli({"--help"});
    EXPECT_EQ(top.status, 0);
    for (const varnock::Check* check : varnock::all_checks())
        EXPECT_NE(top.out.find(check->name), std::string::npos) << check->name;

    const cli_test::Run lug = run_cli({"lug", "--help"});
    EXPECT_EQ(lug.status, 0);
    // A check's help shows each option with a TEXT placeholder, then the box's object name, its
    // caption in corner quotes, its range or unit, and its default text or "empty".
    EXPECT_NE(lug.out.find("--safety-factor TEXT"), std::string::npos);
    EXPECT_NE(lug.out.find("Text2 “安全系数：”, 2.5～3; default “2.5”"), std::string::npos);
    EXPECT_NE(lug.out.find("Text6 “吊耳主板半径：”, mm; default empty"), std::string::npos);
    // A list box is listed the same way, with its default item.
    EXPECT_NE(lug.out.find("Combo1 “材      质：”; default “Q235”"), std::string::npos);

    const cli_test::Run weld = run_cli({"weld", "-h"});
    // Choice values are listed as value = caption, followed by the default value.
    EXPECT_NE(weld.out.find("upright = “竖焊于侧板”; default on-plate"), std::string::npos);

    const cli_test::Run version = run_cli({"--version"});
    EXPECT_EQ(version.status, 0);
    // --version exits 0 and prints a line starting with the program name and a blank.
    EXPECT_EQ(version.out.rfind("varnock-cli ", 0), 0u);
}

TEST(Cli, DetailsListTheSheetInOrder)
{
    const cases::Case& example = cases::worked_example("lug");
    const cli_test::Run run = run_cli(lugExample({"--details"}));
    // After the boxes the sheet lists each step as "name = value unit" with 15 significant digits:
    // P = 225·1600·0.6 / (1.5·2.5·9800) = 216000 / 36750 = 5.87755102040816, below Q = 5.9, so the
    // example fails.
    EXPECT_EQ(run.out, cli_test::printed(example) +
                           "fy = 225 MPa\nA = 1600 mm²\nP = 5.87755102040816 T\nQ = 5.9 T\n");
    EXPECT_EQ(run.status, example.status);

    // A step without a finite value is left out of the sheet; what came
    // before it stays.
    const cli_test::Run zero =
        run_cli(with(kSpreader, {"--lower-spacing", "4000", "--safety-factor", "0", "--details"}));
    // A zero safety factor ends the check with its message before anything is printed, sheet
    // included.
    EXPECT_EQ(zero.out, "");
    EXPECT_EQ(zero.err, kInvalid);
    const cli_test::Run ropes =
        run_cli(with(kSpreader, {"--lower-spacing", "4000", "--h2", "3000", "--details"}));
    // Steps reached before the message are listed, as the allowable stress of 94 MPa; those
    // without a finite value leave no inf or nan in the text.
    EXPECT_EQ(ropes.out.find("inf"), std::string::npos);
    EXPECT_EQ(ropes.out.find("nan"), std::string::npos);
    EXPECT_NE(ropes.out.find("allowable = 94 MPa\n"), std::string::npos);
    EXPECT_EQ(ropes.status, 2);
}

// Suspicious values change no result and no exit status (worked out in the
// comments); they are named in the sheet, the JSON and a batch's notes.
TEST(Cli, SuspiciousValuesAreNamedInEveryOutput)
{
    // A warning as each output shows it: the field's object name, its caption, the typed text, its
    // option and the warning text.
    struct Named {
        std::string field, caption, typed, option, text;
    };
    const struct {
        const char* name;
        std::string check;
        cases::Options options;
        int status;
        std::vector<Named> named;
        std::string notes; // the CSV notes column
    } rows[] = {
        // P = (225·1600)·0.6 / ((1.5·5)·9800) = 2.94 ≥ Q = 0: passes.
        {"lug_factor_and_load",
         "lug",
         {{"radius", "60"},
          {"thickness", "20"},
          {"hole-diameter", "40"},
          {"safety-factor", "5"},
          {"load", "0"}},
         0,
         {{"Text2", "安全系数：", "5", "safety-factor", "超出常用范围 2.5～3"},
          {"Text11", "实际吊重：", "0", "load", "吊重应大于 0"}},
         "safety-factor: 超出常用范围 2.5～3; load: 吊重应大于 0"},
        // The example fails with 4 bolts; with 2.5 the more so.
        {"bolt_count_partly_read",
         "bolt",
         {{"count", "2.5个"}, {"load", "30"}},
         1,
         {{"Text2", "螺栓数量：", "2.5个", "count", "螺栓数应为整数"}},
         "count: 按 2.5 计算; count: 螺栓数应为整数"},
        // No load, no slope or deflection: 0 and 0.
        {"beam_no_point_loads",
         "beam",
         {{"case", "point"},
          {"E", "206"},
          {"I", "100000000"},
          {"L1", "1000"},
          {"L2", "4000"},
          {"L3", "1000"},
          {"L4", "500"},
          {"L5", "2000"},
          {"L6", "3000"},
          {"p1", "0"},
          {"p2", "0"},
          {"p3", "0"},
          {"x", "3000"}},
         0,
         {{"Text11", "集中载荷p1:", "0", "p1", "三个集中载荷均为 0"},
          {"Text10", "集中载荷p2:", "0", "p2", "三个集中载荷均为 0"},
          {"Text12", "集中载荷p3:", "0", "p3", "三个集中载荷均为 0"}},
         "p1: 三个集中载荷均为 0; p2: 三个集中载荷均为 0; p3: 三个集中载荷均为 0"},
        // The load's message ends it: the message alone.
        {"lug_ended_by_a_message",
         "lug",
         {{"radius", "60"},
          {"thickness", "20"},
          {"hole-diameter", "40"},
          {"safety-factor", "5"},
          {"load", "abc"}},
         2,
         {},
         ""},
    };
    // Each row runs four times with the same inputs: plain, with --details, with --json and as a
    // one-row CSV batch.
    for (const auto& c : rows) {
        SCOPED_TRACE(c.name);
        // The same options give the arguments and the CSV header and row; the values are written
        // unquoted, so they hold no comma, quote or line break.
        std::vector<std::string> args{c.check};
        std::string header, values;
        for (const auto& [option, value] : c.options) {
            args.insert(args.end(), {"--" + option, value});
            header += (header.empty() ? "" : ",") + option;
            values += (values.empty() ? "" : ",") + value;
        }
        const cli_test::Run plain = run_cli(args);
        // A warning alone does not change the status.
        EXPECT_EQ(plain.status, c.status);

        const cli_test::Run sheet = run_cli(with(args, {"--details"}));
        EXPECT_EQ(sheet.status, c.status);
        // The sheet starts with the plain output.
        EXPECT_EQ(sheet.out.rfind(plain.out, 0), 0u) << sheet.out;
        std::string lines;
        // Each warning line holds the caption, the typed text in corner quotes, a blank and the
        // warning text; together they close the sheet in the row's order.
        for (const Named& n : c.named)
            lines += n.caption + "“" + n.typed + "” " + n.text + "\n";
        // Guards the substr below, which throws when its start is past the end; a row without
        // warnings compares an empty tail.
        ASSERT_GE(sheet.out.size(), lines.size()) << sheet.out;
        EXPECT_EQ(sheet.out.substr(sheet.out.size() - lines.size()), lines) << sheet.out;

        const cli_test::Run json = run_cli(with(args, {"--json"}));
        EXPECT_EQ(json.status, c.status);
        // In JSON a warning keeps only its field and text, in the same order.
        nlohmann::json warnings = nlohmann::json::array();
        for (const Named& n : c.named)
            warnings.push_back({{"field", n.field}, {"text", n.text}});
        EXPECT_EQ(nlohmann::json::parse(json.out)["warnings"], warnings);

        // The batch exits 0 even when its row ends with a message, as the message-ended row does.
        const cli_test::Run batch = run_cli({c.check, "--csv", "-"}, header + "\n" + values + "\n");
        EXPECT_EQ(batch.status, 0);
        // Drops the header line; the notes are the row's last cell, taken after its last comma,
        // which works because notes are joined with "; ".
        const std::string row = batch.out.substr(batch.out.find('\n') + 1);
        EXPECT_EQ(row.substr(row.rfind(',') + 1), c.notes + "\n");
    }
}

TEST(Cli, BeamSheetAddsLargestSampledDeflection)
{
    const cli_test::Run run = run_cli(with(kUniform, {"--x", "0", "--details"}));
    EXPECT_EQ(run.status, 0);
    // At x = 0 f = 0.733..., which the window shows as 0.7 mm.
    EXPECT_NE(run.out.find("\nf = 0.733414239482201 mm\n"), std::string::npos) << run.out;
    // The sag at midspan (sample 250, x = 3000) is the largest.
    EXPECT_NE(run.out.find("\nf_max = -1.11003236245955 mm\nx_f_max = 3000 mm\n"),
              std::string::npos)
        << run.out;
    // No warning in either sheet: the uniform case has no point loads, and kPoint's are in order.
    EXPECT_EQ(run.out.find("警告"), std::string::npos);
    EXPECT_EQ(run_cli(with(kPoint, {"--x", "0", "--details"})).out.find("警告"), std::string::npos);
}

TEST(Cli, BeamSheetWarnsOfPointLoadsOutOfOrder)
{
    // p1 in the span (L4 > L1): the results stay as the window shows them.
    std::vector<std::string> args = with(kPoint, {"--L4", "1500", "--x", "3000"});
    const cli_test::Run plain = run_cli(args);
    const cli_test::Run sheet = run_cli(with(args, {"--details"}));
    // The warning is only in the sheet; plain output is unchanged and the sheet still starts with
    // it.
    EXPECT_EQ(plain.out.find("警告"), std::string::npos);
    EXPECT_EQ(sheet.out.rfind(plain.out, 0), 0u);
    EXPECT_NE(sheet.out.find("警告：集中载荷位置不满足 L4 < L1 < L4 + L5 < L1 + L2 < "
                             "L4 + L5 + L6 < L1 + L2 + L3"),
              std::string::npos)
        << sheet.out;
    // p3 at the very end of the beam: (L4 + L5) + L6 = Lt is out of order too.
    const cli_test::Run end = run_cli(with(kPoint, {"--L6", "3000", "--x", "0", "--json"}));
    // In JSON the warning is a string under "warning", null when the loads are in order.
    EXPECT_TRUE(nlohmann::json::parse(end.out)["warning"].is_string());
}

TEST(Cli, JsonForTheLugExample)
{
    const cases::Case& example = cases::worked_example("lug");
    const cli_test::Run run = run_cli(lugExample({"--json"}));
    EXPECT_EQ(run.status, example.status);
    EXPECT_EQ(run.err, "");
    // The result boxes as the example shows them, the verdict in red.
    nlohmann::json results = nlohmann::json::array();
    // Each shown box becomes a field and a text; only the last, the verdict, gets a colour.
    for (const cases::Box& box : example.shown)
        results.push_back({{"field", box.object}, {"text", box.text}});
    // Guards the colour written next.
    ASSERT_EQ(example.colour, cases::Colour::Red);
    results.back()["colour"] = "red";
    // "message" is null when no message ended the check; notes and warnings are empty arrays.
    nlohmann::json expected = nlohmann::json::parse(R"({"check": "lug",
        "message": null,
        "details": {"fy": 225, "A": 1600, "P": 5.877551020408164, "Q": 5.9},
        "notes": [], "warnings": []})");
    expected["results"] = results;
    EXPECT_EQ(nlohmann::json::parse(run.out), expected);
    // The JSON is one line ending in a newline.
    EXPECT_EQ(run.out.back(), '\n');
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1); // one line

    // Numbers read back to the very double the core computed.
    const testing_input::Input in(varnock::lug_check(), example.options);
    const double P = *varnock::check_lug_strength(in).detail("P");
    EXPECT_EQ(nlohmann::json::parse(run.out)["details"]["P"].get<double>(), P);
}

TEST(Cli, JsonMessages)
{
    // A message after a result: both in the object, nothing on standard error.
    const cli_test::Run lug = run_cli(with(kLug, {"--load=", "--json"}));
    const nlohmann::json j = nlohmann::json::parse(lug.out);
    EXPECT_EQ(lug.status, 2);
    EXPECT_EQ(lug.err, "");
    // The allowable load box was written before the message, so results holds it.
    EXPECT_EQ(j["results"].size(), 1u);
    // The message's two lines become a two-element array.
    EXPECT_EQ(j["message"],
              nlohmann::json::parse(R"(["输入参数存在字符或空格等", " 非数字数值,请重新输入!"])"));

    // One text alone: the second is null.
    const nlohmann::json bolt =
        nlohmann::json::parse(run_cli(with(kBolt, {"--case", "friction", "--json"})).out);
    // A one-line message gives null as the second entry, and nothing was computed before it.
    EXPECT_EQ(bolt["message"], nlohmann::json::parse(R"(["请重新输入摩擦面数！", null])"));
    EXPECT_TRUE(bolt["results"].empty());

    // Passed in blue; a non-finite step left out of the details.
    const nlohmann::json weld =
        nlohmann::json::parse(run_cli(with(kWeld, {"--plate-thickness", "20", "--json"})).out);
    EXPECT_EQ(weld["results"][0]["colour"], "blue");
    // 225 / 12.25 = 18.367..., the factor the window shows as 18.37.
    EXPECT_EQ(weld["details"]["SF"].get<double>(), 225 / 12.25);
    const nlohmann::json zero = nlohmann::json::parse(
        run_cli(with(kSpreader, {"--lower-spacing", "4000", "--safety-factor", "0", "--json"}))
            .out);
    // The step without a finite value is not in details, which stays empty.
    EXPECT_TRUE(zero["details"].empty());
    EXPECT_FALSE(zero["message"].is_null());

    // The beam: no colours, the sampled maximum and no warning.
    const nlohmann::json beam =
        nlohmann::json::parse(run_cli(with(kUniform, {"--x", "3000", "--json"})).out);
    // Beam results carry no colour; the sampled maximum is at 3000, and with no point loads the
    // warning is null.
    EXPECT_FALSE(beam["results"][0].contains("colour"));
    EXPECT_EQ(beam["details"]["x_f_max"], 3000);
    EXPECT_TRUE(beam["warning"].is_null());
}

} // namespace
