// A set of wire-rope sling legs: each leg's tension against the rope's
// breaking force, reduced for the rope's construction and the safety factor.
#include <numbers>
#include <optional>
#include <string>

#include "core/check.h"
#include "core/program.h"
#include "core/report_steps.h"
#include "core/trig.h"

namespace varnock {

namespace {

// Enumerators follow kRopes' order; alpha_of and write_report compare the rope group's choice
// against them, and Wires supplies the bit in the construction group's mask.
enum class Rope { Wires, Minimum };

constexpr ChoiceItem kRopes[] = {
    {"wires", "Option1", "破断拉力总和"},
    {"minimum", "Option2", "最小破断拉力"},
};
// The sum of the wires' breaking forces is reduced by the rope's construction.
constexpr ChoiceItem kConstructions[] = {
    {"6x19", "Option3", "6×19"},
    {"6x37", "Option4", "6×37"},
    {"6x61", "Option5", "6×61"},
};
// One α per construction, in kConstructions' order: 6×19 takes 0.85, 6×37 takes 0.82 and 6×61
// takes 0.80. alpha_of indexes this table by the construction choice.
constexpr double kAlpha[] = {0.85, 0.82, 0.80};

// Fixed at 0 so the construction spec below can name it before kChoices exists; the static_assert
// keeps it equal to the position of "rope".
constexpr std::size_t kRopeGroup = 0;
// The construction group carries the rope group's index and the Wires bit, which ties it to the
// rope choice being the sum of the wires' breaking forces.
constexpr ChoiceSpec kChoices[] = {
    {"rope", "破断拉力取值", kRopes},
    {"construction",
     "钢丝绳结构",
     kConstructions,
     {kRopeGroup, 1u << static_cast<int>(Rope::Wires)}},
};
static_assert(choice_of(kChoices, "rope") == kRopeGroup);
constexpr std::size_t kConstructionGroup = choice_of(kChoices, "construction");

constexpr InputError kAngleRange{"吊索与水平面夹角必须在0～90°之间", std::nullopt};

// Load, legs, breaking force and factor go through their Positive tests. The angle has no test of
// its own and is checked only by the range in kValidation. Legs and factor also carry advice: a
// whole number of legs, and a factor within 6 to 10.
constexpr FieldSpec kFields[] = {
    {.object = "Text1",
     .caption = "计算载荷Qj：",
     .label = "T",
     .option = "load",
     .symbol = "Qj",
     .unit = "T",
     .test = Test::Positive},
    {.object = "Text2",
     .caption = "吊索分支数n：",
     .default_text = "2",
     .option = "legs",
     .symbol = "n",
     .test = Test::Positive,
     .advice = whole("吊索分支数应为整数")},
    {.object = "Text3",
     .caption = "吊索与水平面夹角β：",
     .label = "°",
     .default_text = "60",
     .option = "angle",
     .symbol = "β",
     .unit = "°"},
    {.object = "Text4",
     .caption = "钢丝绳破断拉力Fg：",
     .label = "kN",
     .option = "breaking",
     .symbol = "Fg",
     .unit = "kN",
     .test = Test::Positive},
    {.object = "Text5",
     .caption = "安全系数K：",
     .label = "6～10",
     .default_text = "6",
     .option = "factor",
     .symbol = "K",
     .test = Test::Positive,
     .advice = within(6, 10, "超出常用范围 6～10")},
};

constexpr Field kLoad = field_of(kFields, "Text1"), kLegs = field_of(kFields, "Text2"),
                kAngle = field_of(kFields, "Text3"), kBreaking = field_of(kFields, "Text4"),
                kFactor = field_of(kFields, "Text5");

// Each field in turn; the angle is a number over 0 and at most 90.
constexpr Validation kValidation[] = {
    passes_test(kLoad),
    passes_test(kLegs),
    is_number(
        kAngle, [](double beta) { return beta > 0 && beta <= 90; }, kAngleRange),
    passes_test(kBreaking),
    passes_test(kFactor),
};

// calculate fills these boxes, and write_report reads them back with window_text so the report
// quotes the window's rounded figures.
constexpr BoxSpec kBoxes[] = {
    {"Text6", "单肢吊索拉力S：", "kN"},
    {"Text7", "单肢允许拉力[F]：", "kN"},
    {"Text8", "所需破断拉力Fg,req：", "kN"},
    {"Text9", "校核结果：", ""},
};
constexpr Box kS = box_of(kBoxes, "Text6"), kAllowed = box_of(kBoxes, "Text7"),
              kRequired = box_of(kBoxes, "Text8"), kVerdict = box_of(kBoxes, "Text9");

constexpr ReportSymbol kSymbols[] = {
    {"beta_rad", "β_rad"}, {"alpha", "α"},     {"F_allow", "[F]"},
    {"Fg_req", "Fg,req"},  {"K_actual", "K′"},
};

constexpr std::string_view kLoadMembers[] = {"Text1", "Text2", "Text3"};
constexpr std::string_view kRopeMembers[] = {"rope", "Text4", "Text5"};
constexpr std::string_view kConstructionMembers[] = {"construction"};
constexpr std::string_view kResultMembers[] = {"Text6", "Text7", "Text8", "Text9"};
// Each group of option buttons in a frame of its own: the buttons of one
// frame are one exclusive group.
constexpr GroupSpec kGroups[] = {
    {"Frame1", "吊索参数", kLoadMembers},
    {"Frame2", "钢丝绳参数", kRopeMembers},
    {"Frame3", "钢丝绳结构", kConstructionMembers},
    {"Frame4", "计算结果", kResultMembers},
};
constexpr DiagramSpec kDiagrams[] = {{"Image1", "sling_legs.svg"}};

constexpr NoteSpec kNotes[] = {
    {"Label1", "说明：破断拉力总和按钢丝绳结构换算，α：6×19取0.85，6×37取0.82，6×61取0.80；"
               "最小破断拉力取α=1。"},
};

void calculate(Inputs& in, Outcome& out);
void write_report(report::StepWriter& w, Report& report);
void advise(Inputs& in);

constexpr Check kSling({.name = "sling",
                        .title = "钢丝绳吊索",
                        .report_title = "钢丝绳吊索计算书",
                        .start_caption = "钢丝绳吊索",
                        .shelf = program::kLiftShelf,
                        .choices = kChoices,
                        .fields = kFields,
                        .validation = kValidation,
                        .boxes = kBoxes,
                        .groups = kGroups,
                        .diagrams = kDiagrams,
                        .notes = kNotes,
                        .warns = true,
                        .symbols = kSymbols},
                       calculate, write_report, advise);

// Two-place text for every box figure, so a box and the report line that quotes it agree.
std::string figure(double value) { return rounded_text(value, 2); }

// α by the rope's figure: 1 for a minimum breaking force.
double alpha_of(int rope, int construction)
{
    // The construction choice is not consulted for a minimum breaking force, so its index never
    // reaches kAlpha in that case.
    if (rope == static_cast<int>(Rope::Minimum))
        return 1;
    return kAlpha[static_cast<std::size_t>(construction)];
}

// Reads Qj, n, β and Fg, then K, and returns without a result at the first value in.value cannot
// give. Every derived value is recorded, and a refused record ends in in.fail(). Example, 6×19: Qj
// 10 T, n 2, β 60°, Fg 500 kN and K 6 give S = 98 / (2·0.866) = 56.58 kN, [F] = 0.85·500 / 6 =
// 70.83 kN, Fg,req = 6·56.58 / 0.85 = 399.4 kN and K′ = 425 / 56.58 = 7.51, so the sling passes.
void calculate(Inputs& in, Outcome& out)
{
    CheckResult& r = out.result;
    double v[4] = {};
    const Field fields[] = {kLoad, kLegs, kAngle, kBreaking};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::optional<double> read = in.value(fields[k]);
        if (!read)
            return;
        v[k] = *read;
    }
    const std::optional<double> K = in.value(kFactor);
    if (!K)
        return;
    // The binding follows the order of the fields array above; reordering either one swaps the
    // values.
    const auto [Qj, n, beta, Fg] = v;
    const double alpha = alpha_of(in.choice(kRopeGroup), in.choice(kConstructionGroup));
    record(r, "alpha", alpha, "");
    // The angle is turned into radians for sin_of. Since β is above 0 and at most 90, the sine
    // stays above 0, so the division for S is defined.
    const double rad = (beta * std::numbers::pi) / 180;
    record(r, "beta_rad", rad, "rad");
    // 9.8 turns tonnes into kN. The load is shared equally by the n legs, and dividing by the sine
    // gives each leg's inclined tension.
    const double S = (Qj * 9.8) / (n * sin_of(rad));
    const double F = (alpha * Fg) / *K;
    // All three derived figures come from the same α, K and S, so S ≤ [F] holds exactly when K′ ≥
    // K and exactly when Fg ≥ Fg,req.
    const double required = (*K * S) / alpha;
    const double actual = (alpha * Fg) / S;
    // The checks short-circuit: the first refused record stops the rest and fails the input.
    if (!record(r, "S", S, "kN") || !record(r, "F_allow", F, "kN") ||
        !record(r, "Fg_req", required, "kN") || !record(r, "K_actual", actual, ""))
        return in.fail();
    r.write_text(kS, figure(S));
    r.write_text(kAllowed, figure(F));
    r.write_text(kRequired, figure(required));
    // The verdict compares S with [F] directly; the actual factor appears only in the box text.
    const bool passed = S <= F;
    r.write(kVerdict,
            {passed ? "吊索强度满足要求" : "吊索强度不足", "；实际安全系数K=", figure(actual)},
            passed ? Colour::Blue : Colour::Red);
    r.verdict = passed ? Verdict::Passed : Verdict::Failed;
}

void advise(Inputs& in)
{
    // These are warnings only and neither stops the calculation. Five legs warns; three does not.
    if (const std::optional<double> n = in.taken(kLegs); n && *n > 3)
        in.warn(kLegs, "四肢及以上吊索宜按三肢受力计算");
    if (const std::optional<double> beta = in.taken(kAngle); beta && *beta < 45)
        in.warn(kAngle, "吊索与水平面夹角不宜小于45°");
}

void write_report(report::StepWriter& w, Report&)
{
    using namespace report;
    const bool minimum = w.choice(kRopeGroup) == static_cast<int>(Rope::Minimum);
    w.step("单肢吊索拉力");
    w.note("依据：[F] = αFg / K，α 与 K 按 JGJ 276-2012 及钢丝绳标准取值；g = 9.8 kN/t");
    w.equation("beta_rad", "{β}·π / 180", "rad");
    // The shown text comes from the S box, so the report quotes the same two-place figure as the
    // window.
    w.equation("S", "{Qj}·9.8 / ({n}·sin {beta_rad})", "kN").shown = window_text(w, kS) + " kN";

    w.step("单肢允许拉力");
    if (minimum)
        w.note("Fg 为钢丝绳最小破断拉力：α = 1");
    else
        w.note("Fg 为钢丝破断拉力总和，" + item_caption(w, kConstructionGroup) +
               "：换算系数 α = " + w.figure("alpha"));
    w.equation("F_allow", "{alpha}·{Fg} / {K}", "kN").shown = window_text(w, kAllowed) + " kN";

    w.step("所需破断拉力");
    w.equation("Fg_req", "{K}·{S} / {alpha}", "kN").shown = window_text(w, kRequired) + " kN";
    w.step("实际安全系数");
    w.equation("K_actual", "{alpha}·{Fg} / {S}", "").shown =
        "K=" + rounded_text(w.value("K_actual"), 2);

    // The conclusion and summary use the recorded S and [F] rather than the box text.
    const double S = w.value("S"), F = w.value("F_allow");
    ReportConclusion& c = w.conclusion();
    c.lines.push_back("判据：S ≤ [F] 为合格");
    c.lines.push_back(compared("S", S, "[F]", F, "kN"));
    w.summary() = ratio_summary(compared("S", S, "[F]", F, "kN"), S, F);
}

} // namespace

const Check& sling_check() { return kSling; }

} // namespace varnock
