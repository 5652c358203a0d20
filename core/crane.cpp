// The computed load of a lift and each crane's load ratio: one crane, or two
// sharing the load by their lifting points' distances to its centre of
// gravity.
#include <optional>
#include <string>
#include <tuple>

#include "core/check.h"
#include "core/program.h"
#include "core/report_steps.h"

namespace varnock {

namespace {

// The enumerators double as item indices of the cranes group, Single 0 and Tandem 1, in the order
// of kCranes. calculate and write_report compare the chosen item with
// static_cast<int>(Cranes::Tandem), so the enum and kCranes must keep the same order.
enum class Cranes { Single, Tandem };

constexpr ChoiceItem kCranes[] = {
    {"single", "Option1", "单机吊装"},
    {"tandem", "Option2", "双机抬吊"},
};
constexpr ChoiceSpec kChoices[] = {{"cranes", "吊装方式", kCranes}};
constexpr std::size_t kCranesGroup = choice_of(kChoices, "cranes");
// A mask with a bit per item of the cranes group: 1u << 1 is 0b10, the tandem item alone, while
// Image1 below uses 1u << 0 for the single item. Fields and boxes given kTandem are tied to the
// tandem choice.
constexpr Use kTandem{kCranesGroup, 1u << static_cast<int>(Cranes::Tandem)};

// A load in tonnes that must be above 0.
constexpr FieldSpec load(std::string_view object, std::string_view caption, std::string_view option,
                         std::string_view symbol, Use use = {})
{
    return {.object = object,
            .caption = caption,
            .label = "T",
            .option = option,
            .symbol = symbol,
            .unit = "T",
            .test = Test::Positive,
            .use = use};
}

// What a crane carries besides the load's share; none by default.
constexpr FieldSpec rigging(std::string_view object, std::string_view caption,
                            std::string_view option, std::string_view symbol, Use use = {})
{
    // Unlike load, a zero is accepted here (Test::NotNegative), and the default text "0" lets the
    // field be left as it is.
    return {.object = object,
            .caption = caption,
            .label = "T",
            .default_text = "0",
            .option = option,
            .symbol = symbol,
            .unit = "T",
            .test = Test::NotNegative,
            .use = use};
}

// A crane's model and working condition, shown in the report only.
constexpr FieldSpec model(std::string_view object, std::string_view caption,
                          std::string_view option, Use use = {})
{
    // Read as text rather than as a number, and given no test. No formula reads it; write_report
    // prints it as a note only when it is not empty.
    return {.object = object,
            .caption = caption,
            .option = option,
            .reading = Reading::Text,
            .use = use};
}

// The distance from a lifting point to the load's centre of gravity.
constexpr FieldSpec distance(std::string_view object, std::string_view caption,
                             std::string_view option, std::string_view symbol)
{
    // Each distance may be 0 on its own, a lifting point straight above the centre of gravity;
    // tandem() rejects the pair only when their sum is not above 0.
    return {.object = object,
            .caption = caption,
            .label = "mm",
            .option = option,
            .symbol = symbol,
            .unit = "mm",
            .test = Test::NotNegative,
            .use = kTandem};
}

// Kd and [η] default to the very values advise tests against (1.1 and 80), so the defaults raise
// no warning. Kb carries its own advice range of 1.0 to 1.25 instead.
constexpr FieldSpec kFields[] = {
    load("Text1", "设备重量G：", "weight", "G"),
    {.object = "Text2",
     .caption = "动载系数Kd：",
     .default_text = "1.1",
     .option = "dynamic",
     .symbol = "Kd",
     .test = Test::Positive},
    load("Text3", "额定起重量Qe1：", "rated1", "Qe1"),
    rigging("Text4", "索吊具重量q1：", "rigging1", "q1"),
    model("Text5", "起重机1型号及工况：", "crane1"),
    {.object = "Text6",
     .caption = "不均衡系数Kb：",
     .label = "1.0～1.25",
     .default_text = "1.0",
     .option = "uneven",
     .symbol = "Kb",
     .test = Test::Positive,
     .use = kTandem,
     .advice = within(1.0, 1.25, "超出常用范围 1.0～1.25")},
    load("Text7", "额定起重量Qe2：", "rated2", "Qe2", kTandem),
    rigging("Text8", "索吊具重量q2：", "rigging2", "q2", kTandem),
    model("Text9", "起重机2型号及工况：", "crane2", kTandem),
    distance("Text10", "吊点1距重心A：", "distance1", "A"),
    distance("Text11", "吊点2距重心B：", "distance2", "B"),
    {.object = "Text12",
     .caption = "单机允许负载率[η]：",
     .label = "%",
     .default_text = "80",
     .option = "limit",
     .symbol = "[η]",
     .unit = "%",
     .test = Test::Positive,
     .use = kTandem},
};

// Handles looked up by object name. single and tandem read fields only through these, so a renamed
// object must be renamed here too.
constexpr Field kG = field_of(kFields, "Text1"), kKd = field_of(kFields, "Text2"),
                kQe1 = field_of(kFields, "Text3"), kQ1 = field_of(kFields, "Text4"),
                kModel1 = field_of(kFields, "Text5"), kKb = field_of(kFields, "Text6"),
                kQe2 = field_of(kFields, "Text7"), kQ2 = field_of(kFields, "Text8"),
                kModel2 = field_of(kFields, "Text9"), kA = field_of(kFields, "Text10"),
                kB = field_of(kFields, "Text11"), kLimit = field_of(kFields, "Text12");

// Raised by tandem when A + B is not above 0, and attributed to field B.
constexpr InputError kNoDistance{"两吊点至重心距离之和必须大于0", std::nullopt};

// Crane 1's boxes serve a single crane too: it is crane 1.
constexpr BoxSpec kBoxes[] = {
    {"Text13", "起重机1计算载荷：", "T"},
    {"Text14", "起重机1负载率：", "%"},
    {"Text15", "起重机2计算载荷：", "T", std::nullopt, kTandem},
    {"Text16", "起重机2负载率：", "%", std::nullopt, kTandem},
    {"Text17", "起重机1分配重量R1：", "T", std::nullopt, kTandem},
    {"Text18", "起重机2分配重量R2：", "T", std::nullopt, kTandem},
    {"Text19", "校核结果：", ""},
};
// single writes only kQj1, kEta1 and kVerdict, and leaves the tandem boxes unwritten.
constexpr Box kQj1 = box_of(kBoxes, "Text13"), kEta1 = box_of(kBoxes, "Text14"),
              kQj2 = box_of(kBoxes, "Text15"), kEta2 = box_of(kBoxes, "Text16"),
              kR1 = box_of(kBoxes, "Text17"), kR2 = box_of(kBoxes, "Text18"),
              kVerdict = box_of(kBoxes, "Text19");

// Report names for recorded keys. eta and eta_pct both print as η, while eta1 and eta2 take
// subscripts.
constexpr ReportSymbol kSymbols[] = {
    {"eta", "η"}, {"eta1", "η₁"}, {"eta2", "η₂"}, {"eta_pct", "η"}, {"eta_limit", "[η]"},
};

constexpr std::string_view kCranesMembers[] = {"cranes"};
constexpr std::string_view kLoadMembers[] = {"Text1",  "Text2",  "Text6",
                                             "Text10", "Text11", "Text12"};
constexpr std::string_view kCraneMembers[] = {"Text3", "Text4", "Text5", "Text7", "Text8", "Text9"};
constexpr std::string_view kResultMembers[] = {"Text13", "Text14", "Text15", "Text16",
                                               "Text17", "Text18", "Text19"};
// The frames group fields and boxes by object name; each of Text1 to Text19 and "cranes" appears
// in exactly one list.
constexpr GroupSpec kGroups[] = {
    {"Frame1", "吊装方式", kCranesMembers},
    {"Frame2", "载荷参数", kLoadMembers},
    {"Frame3", "起重机参数", kCraneMembers},
    {"Frame4", "计算结果", kResultMembers},
};
// Each diagram carries the mask of the mode it belongs to: 0b01 for single and 0b10 for tandem.
constexpr DiagramSpec kDiagrams[] = {
    {"Image1", "crane_single.svg", {kCranesGroup, 1u << static_cast<int>(Cranes::Single)}},
    {"Image2", "crane_tandem.svg", kTandem},
};

// Declared ahead because kCrane below takes all three functions before their definitions.
void calculate(Inputs& in, Outcome& out);
void write_report(report::StepWriter& w, Report& report);
void advise(Inputs& in);

// The whole check as one constant, built from the tables above and the three functions;
// crane_check hands out a reference to it.
constexpr Check kCrane({.name = "crane",
                        .title = "吊装载荷与起重机负载率",
                        .report_title = "吊装载荷与起重机负载率计算书",
                        .start_caption = "起重机负载率",
                        .shelf = program::kLiftShelf,
                        .choices = kChoices,
                        .fields = kFields,
                        .boxes = kBoxes,
                        .groups = kGroups,
                        .diagrams = kDiagrams,
                        .warns = true,
                        .symbols = kSymbols},
                       calculate, write_report, advise);

// The values a formula takes, in the order given; false when one has none.
bool read(Inputs& in, std::initializer_list<std::pair<Field, double*>> values)
{
    // Stops at the first field with no value. Earlier outputs are already set and later ones keep
    // their zero. No failure is raised here, so callers simply return with every box unwritten.
    for (const auto& [field, value] : values) {
        const std::optional<double> v = in.value(field);
        if (!v)
            return false;
        *value = *v;
    }
    return true;
}

// One crane: Qj = Kd·(G + q1) and η = Qj/Qe1. With G = 10, q1 = 0.5, Kd = 1.1 and Qe1 = 25, Qj =
// 11.55 T and η = 0.462, shown as 46.2%, so the check passes because η ≤ 1. The limit field is not
// read; the report's limit is a fixed 100%.
void single(Inputs& in, CheckResult& r)
{
    double G = 0, Kd = 0, Qe1 = 0, q1 = 0;
    if (!read(in, {{kG, &G}, {kKd, &Kd}, {kQe1, &Qe1}, {kQ1, &q1}}))
        return;
    const double Qj = Kd * (G + q1);
    // When record refuses a value, the whole case fails through in.fail() before any box is
    // written.
    if (!record(r, "Qj", Qj, "T"))
        return in.fail();
    const double eta = Qj / Qe1;
    if (!record(r, "eta", eta, ""))
        return in.fail();
    const double pct = 100 * eta;
    if (!record(r, "eta_pct", pct, "%") || !record(r, "eta_limit", 100, "%"))
        return in.fail();
    r.write_text(kQj1, rounded_text(Qj, 2));
    const std::string shown = rounded_text(pct, 1); // in its box and in the verdict
    r.write_text(kEta1, shown);
    // The verdict compares the unrounded η with 1, so η = 1.0004 is shown as 100.0% yet fails.
    const bool passed = eta <= 1;
    r.write(kVerdict, {passed ? "起重机负载率满足要求" : "起重机负载率超限", "；η=", shown, "%"},
            passed ? Colour::Blue : Colour::Red);
    r.verdict = passed ? Verdict::Passed : Verdict::Failed;
}

// Two cranes share G by the lever rule: each point takes the weight in proportion to the other
// point's distance. With G = 20, A = 1000 and B = 3000, R1 = 15 and R2 = 5. With Kd = 1.1, Kb =
// 1.0 and q1 = q2 = 0, Qj1 = 16.5 and Qj2 = 5.5. With Qe1 = 25 and Qe2 = 10, pct1 = 66 and pct2 =
// 55, both within an 80% limit, so it passes and crane 1 decides.
void tandem(Inputs& in, CheckResult& r)
{
    double G = 0, Kd = 0, Qe1 = 0, q1 = 0, Kb = 0, Qe2 = 0, q2 = 0, A = 0, B = 0, limit = 0;
    if (!read(in, {{kG, &G},
                   {kKd, &Kd},
                   {kQe1, &Qe1},
                   {kQ1, &q1},
                   {kKb, &Kb},
                   {kQe2, &Qe2},
                   {kQ2, &q2},
                   {kA, &A},
                   {kB, &B},
                   {kLimit, &limit}}))
        return;
    const double AB = A + B;
    // Written as !(AB > 0) so that a NaN sum fails too; it also catches A = B = 0.
    if (!(AB > 0))
        return in.fail(kNoDistance, kB);
    const double R1 = G * B / AB, R2 = G * A / AB;
    const double Qj1 = Kd * Kb * (R1 + q1), Qj2 = Kd * Kb * (R2 + q2);
    const double eta1 = Qj1 / Qe1, eta2 = Qj2 / Qe2;
    const double pct1 = 100 * eta1, pct2 = 100 * eta2;
    // Keys as string views, measured when compiled rather than on every case.
    using namespace std::string_view_literals;
    // Every figure the report reads is recorded before any box is written, so a refused value
    // leaves all boxes empty.
    for (const auto& [key, value, unit] :
         {std::tuple{"R1"sv, R1, "T"sv}, std::tuple{"R2"sv, R2, "T"sv},
          std::tuple{"Qj1"sv, Qj1, "T"sv}, std::tuple{"Qj2"sv, Qj2, "T"sv},
          std::tuple{"eta1"sv, eta1, ""sv}, std::tuple{"eta2"sv, eta2, ""sv},
          std::tuple{"pct1"sv, pct1, "%"sv}, std::tuple{"pct2"sv, pct2, "%"sv}})
        if (!record(r, key, value, unit))
            return in.fail();
    // The larger ratio decides, crane 1's on a tie.
    const bool second = eta2 > eta1;
    const double pct = second ? pct2 : pct1;
    // eta_pct and eta_limit feed write_report's deciding line and summary.
    record(r, "eta_pct", pct, "%");
    record(r, "eta_limit", limit, "%");
    // The larger ratio's figure, as its box shows it, goes into the verdict.
    const std::string shown1 = rounded_text(pct1, 1), shown2 = rounded_text(pct2, 1);
    r.write_text(kQj1, rounded_text(Qj1, 2));
    r.write_text(kEta1, shown1);
    r.write_text(kQj2, rounded_text(Qj2, 2));
    r.write_text(kEta2, shown2);
    r.write_text(kR1, rounded_text(R1, 2));
    r.write_text(kR2, rounded_text(R2, 2));
    // Unlike single, each crane is compared in percent with the entered limit rather than η with
    // 1, and both cranes must pass; the unrounded figures are compared.
    const bool passed = pct1 <= limit && pct2 <= limit;
    r.write(kVerdict,
            {passed ? "起重机负载率满足要求" : "起重机负载率超限",
             second ? "；起重机2 η=" : "；起重机1 η=", second ? shown2 : shown1, "%"},
            passed ? Colour::Blue : Colour::Red);
    r.verdict = passed ? Verdict::Passed : Verdict::Failed;
}

void calculate(Inputs& in, Outcome& out)
{
    if (in.choice(kCranesGroup) == static_cast<int>(Cranes::Tandem))
        tandem(in, out.result);
    else
        single(in, out.result);
}

// Only warns: advise changes no figure, and the verdict still uses Kd and the limit as entered. A
// field is looked at only when in.taken gives it a value.
void advise(Inputs& in)
{
    if (const std::optional<double> Kd = in.taken(kKd); Kd && *Kd < 1.1)
        in.warn(kKd, "动载系数不宜小于1.1");
    if (const std::optional<double> limit = in.taken(kLimit); limit && *limit > 80)
        in.warn(kLimit, "双机抬吊单机负载率不宜超过80%");
}

// Rebuilds the steps from what calculate recorded. The braces in each equation name recorded keys
// or field symbols, and each .shown is the box text plus its unit, so the report and the window
// print the same rounded figure.
void write_report(report::StepWriter& w, Report&)
{
    using namespace report;
    const bool two = w.choice(kCranesGroup) == static_cast<int>(Cranes::Tandem);
    const std::string& model1 = w.text(kModel1);
    ReportConclusion& c = w.conclusion();
    if (!two) {
        w.step("计算载荷");
        w.note("依据：起重机性能表，额定起重量 Qe1 按起重机的工作半径与臂长查取");
        if (!model1.empty())
            w.note("起重机：" + model1);
        w.equation("Qj", "{Kd}·({G} + {q1})", "T").shown = window_text(w, kQj1) + " T";
        w.step("负载率");
        w.equation("eta", "{Qj} / {Qe1}", "").shown = window_text(w, kEta1) + " %";
        // w.value reads figures back by key or symbol; Qe1 is a field symbol, not a recorded key.
        const double Qj = w.value("Qj"), Qe1 = w.value("Qe1");
        c.lines.push_back("判据：η = Qj / Qe1 ≤ 1（计算载荷不超过额定起重量）为合格");
        c.lines.push_back(compared("Qj", Qj, "Qe1", Qe1, "T"));
        w.summary() = ratio_summary(compared("Qj", Qj, "Qe1", Qe1, "T"), Qj, Qe1);
        return;
    }
    w.step("吊点分配重量");
    w.note("依据：JGJ 276-2012，双机抬吊时每台起重机的载荷不宜超过其额定起重量的80%");
    w.equation("R1", "{G}·{B} / ({A} + {B})", "T").shown = window_text(w, kR1) + " T";
    w.equation("R2", "{G}·{A} / ({A} + {B})", "T").shown = window_text(w, kR2) + " T";
    w.step("计算载荷");
    w.equation("Qj1", "{Kd}·{Kb}·({R1} + {q1})", "T").shown = window_text(w, kQj1) + " T";
    w.equation("Qj2", "{Kd}·{Kb}·({R2} + {q2})", "T").shown = window_text(w, kQj2) + " T";
    w.step("负载率");
    if (!model1.empty())
        w.note("起重机1：" + model1);
    if (const std::string& model2 = w.text(kModel2); !model2.empty())
        w.note("起重机2：" + model2);
    w.equation("eta1", "{Qj1} / {Qe1}", "").shown = window_text(w, kEta1) + " %";
    w.equation("eta2", "{Qj2} / {Qe2}", "").shown = window_text(w, kEta2) + " %";
    const double limit = w.value("[η]");
    c.lines.push_back("判据：100·η₁ ≤ [η] 且 100·η₂ ≤ [η] 为合格");
    c.lines.push_back(compared("η₁", w.value("pct1"), "[η]", limit, "%"));
    c.lines.push_back(compared("η₂", w.value("pct2"), "[η]", limit, "%"));
    // The same tie rule as tandem: crane 2 decides only when its η is strictly larger.
    const bool second = w.value("eta2") > w.value("eta1");
    const std::string deciding =
        compared(second ? "η₂" : "η₁", w.value("eta_pct"), "[η]", limit, "%");
    w.summary() = ratio_summary(deciding, w.value("eta_pct"), limit);
}

} // namespace

// all_checks in check_list takes this reference.
const Check& crane_check() { return kCrane; }

} // namespace varnock
