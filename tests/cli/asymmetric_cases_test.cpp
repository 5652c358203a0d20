// varnock-cli on one case per option state of every check in which each
// input differs from every other, so that an option read in place of another
// changes the output. The expected texts were worked out by hand from the
// formulas (the window tests' cases, whose comments give the figures).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/cli/run_cli.h"

namespace {

struct Asymmetric {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    int status;
};

void PrintTo(const Asymmetric& c, std::ostream* os) { *os << c.name; }

class AsymmetricCase : public testing::TestWithParam<Asymmetric> {};

TEST_P(AsymmetricCase, ShowsTheFiguresWorkedOutByHand)
{
    const Asymmetric& c = GetParam();
    const cli_test::Run run = cli_test::run_cli(c.args);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, c.status);
}

using Options = std::vector<std::pair<std::string, std::string>>;

// The command line of a check with these options, then those of `more`.
std::vector<std::string> command(const char* check, const Options& options,
                                 const Options& more = {})
{
    std::vector<std::string> args{check};
    for (const Options* list : {&options, &more})
        for (const auto& [option, value] : *list) {
            args.push_back(option);
            args.push_back(value);
        }
    return args;
}

// Every option given, also those the chosen case does not read.
const Options kWeld = {{"--load", "7.3"},   {"--tensile-strength", "410"}, {"--length", "236"},
                       {"--offset", "118"}, {"--plate-thickness", "22"},   {"--leg", "9"}};
const std::string kWeldPassed = "强度校核结果：吊耳焊缝强度合格；安全系数为：K=";

const Options kSpreader = {{"--safety-factor", "2.6"},
                           {"--rope-length", "3100"},
                           {"--upper-spacing", "2900"},
                           {"--h1", "140"},
                           {"--h2", "35"},
                           {"--diameter", "245"},
                           {"--wall", "9"},
                           {"--load", "6.5"}};

const Options kBolt = {{"--grade", "10.9S"}, {"--size", "27"}, {"--safety-factor", "3.7"},
                       {"--count", "5"},     {"--load", "31"}, {"--surfaces", "3"}};

const Options kBeam = {{"--E", "195"},   {"--I", "53000000"}, {"--L1", "1300"}, {"--L2", "4700"},
                       {"--L3", "900"},  {"--q", "0.0023"},   {"--L4", "600"},  {"--L5", "2900"},
                       {"--L6", "2600"}, {"--p1", "1.7"},     {"--p2", "3.1"},  {"--p3", "2.3"},
                       {"--x", "3100"}};

INSTANTIATE_TEST_SUITE_P(
    EveryInputDistinct, AsymmetricCase,
    testing::Values(
        Asymmetric{"lug_with_cheek_plates",
                   command("lug", {{"--grade", "Q345"},
                                   {"--safety-factor", "2.8"},
                                   {"--uneven-factor", "1.6"},
                                   {"--radius", "83"},
                                   {"--thickness", "27"},
                                   {"--cheek-diameter", "151"},
                                   {"--cheek-thickness", "19"},
                                   {"--hole-diameter", "46"},
                                   {"--load", "31.2"}}),
                   "吊耳允许吊重：31 T\n强度校核结果：吊耳强度不合格\n", 1},
        Asymmetric{"weld_on_plate_cjp", command("weld", kWeld), kWeldPassed + "17.85\n", 0},
        Asymmetric{"weld_on_plate_fillet", command("weld", kWeld, {{"--form", "fillet"}}),
                   kWeldPassed + "10.33\n", 0},
        Asymmetric{"weld_lapped", command("weld", kWeld, {{"--position", "lapped"}}),
                   kWeldPassed + "1.55\n", 0},
        Asymmetric{"weld_upright_cjp", command("weld", kWeld, {{"--position", "upright"}}),
                   kWeldPassed + "4.5\n", 0},
        Asymmetric{"weld_upright_fillet",
                   command("weld", kWeld, {{"--position", "upright"}, {"--form", "fillet"}}),
                   kWeldPassed + "2.6\n", 0},
        Asymmetric{"spreader_bending_governs",
                   command("spreader", kSpreader, {{"--lower-spacing", "4300"}}),
                   "强度校核结果：吊梁强度不合格！吊梁实际应力σ=117.41  吊梁刚度λ=24.56\n", 1},
        Asymmetric{"spreader_axial_governs",
                   command("spreader", kSpreader, {{"--lower-spacing", "2950"}}),
                   "强度校核结果：吊梁强度合格  吊梁实际安全系数K=16.9\n", 0},
        Asymmetric{"bolt_tension", command("bolt", kBolt),
                   "强度校核结果：螺栓强度不合格，安全系数为：K=3.3需要螺栓数量为：7个\n", 1},
        Asymmetric{"bolt_friction", command("bolt", kBolt, {{"--case", "friction"}}),
                   "强度校核结果：螺栓强度合格，安全系数为：K=4.26\n", 0},
        Asymmetric{"beam_uniform", command("beam", kBeam, {{"--case", "uniform"}}),
                   "x点转角值θ:-0.15 度\nx点挠度值f:-9.3 mm\n", 0},
        Asymmetric{"beam_point", command("beam", kBeam, {{"--case", "point"}}),
                   "x点转角值θ:-0.08 度\nx点挠度值f:-4.1 mm\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
