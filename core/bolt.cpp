/*
 * Defines the bolt strength check: a form spec with a tension or friction choice, fields, an
 * ordered validation list, a verdict box, groups, diagrams and a tab order, bundled into kBolt
 * with calculate and write_report. calculate looks up the yield strength and the thread pitch,
 * reads K, n, W (and m for friction), then derives each stress step by step, recording every value
 * into the result. It ends in a pass or fail verdict. write_report replays the recorded values as
 * report steps, and the two public lookups serve validation, calculation and the report.
 */
#include "core/bolt.h"

#include <cmath>

#include "core/program.h"
#include "core/report_steps.h"

namespace varnock {

namespace {

struct ThreadRow {
    double d;
    double pitch;
};

// ISO metric coarse series, M3 to M36.
constexpr ThreadRow kCoarseThreads[] = {
    {3, 0.5},  {3.5, 0.6}, {4, 0.7},  {5, 0.8},  {6, 1},    {7, 1},    {8, 1.25},
    {10, 1.5}, {12, 1.75}, {14, 2},   {16, 2},   {18, 2.5}, {20, 2.5}, {22, 2.5},
    {24, 3},   {27, 3},    {30, 3.5}, {33, 3.5}, {36, 4},
};

// The load W is typed in tonnes. For example, 2 T becomes 19600 N.
constexpr double kNewtonsPerTonne = 9800;
constexpr double kFriction = 0.35;      // mu of each clamped surface
constexpr double kPitchFactor = 1.0825; // d1 = d - 1.0825 P, as the old tables have it
// Pi truncated to seven decimals; the report's area equation writes the same literal.
constexpr double kPi = 3.1415926;

constexpr ChoiceItem kCases[] = {
    {"tension", "Option1", "单纯受拉"},
    {"friction", "Option2", "摩擦连接"},
};

constexpr ChoiceSpec kChoices[] = {{"case", "承载形式", kCases}};
constexpr std::size_t kCase = choice_of(kChoices, "case");

// The grade must match one of these; is_listed and bolt_yield_strength both depend on this
// spelling.
constexpr std::string_view kGrades[] = {"8.8S", "10.9S"};
// The list offers M10 to M36; the smaller sizes of the table are typed.
constexpr std::string_view kSizes[] = {"10", "12", "14", "16", "18", "20",
                                       "22", "24", "27", "30", "33", "36"};

// Each object name is the key that field_of and the groups use. The Text4 use mask carries only
// the friction bit, so the surfaces apply to that case alone.
constexpr FieldSpec kFields[] = {
    {.object = "Combo1",
     .caption = "螺栓强度等级：",
     .default_text = "8.8S",
     .option = "grade",
     .reading = Reading::Text,
     .items = kGrades},
    {.object = "Combo2",
     .caption = "螺栓规格：M",
     .default_text = "22",
     .option = "size",
     .symbol = "d",
     .unit = "mm",
     .reading = Reading::Size,
     .items = kSizes},
    {.object = "Text1",
     .caption = "安全系数：",
     .label = "(3～2)",
     .default_text = "3",
     .option = "safety-factor",
     .symbol = "K",
     .test = Test::Positive,
     .reading = Reading::Leading,
     .advice = within(2, 3, "超出常用范围 3～2")},
    {.object = "Text2",
     .caption = "螺栓数量：",
     .option = "count",
     .symbol = "n",
     .test = Test::Positive,
     .reading = Reading::Leading,
     .advice = whole("螺栓数应为整数")},
    {.object = "Text3",
     .caption = "承载重量W：",
     .label = "T",
     .option = "load",
     .symbol = "W",
     .unit = "T",
     .test = Test::Positive,
     .reading = Reading::Leading,
     .advice = above(0, "承载重量应大于 0")},
    {.object = "Text4",
     .caption = "摩擦面数：",
     .option = "surfaces",
     .symbol = "m",
     .test = Test::Positive,
     .message = {"请重新输入摩擦面数！", std::nullopt},
     .reading = Reading::Leading,
     .use = {0, 1u << static_cast<int>(BoltCase::Friction)}},
};

constexpr Field kGrade = field_of(kFields, "Combo1"), kSize = field_of(kFields, "Combo2"),
                kK = field_of(kFields, "Text1"), kN = field_of(kFields, "Text2"),
                kW = field_of(kFields, "Text3"), kM = field_of(kFields, "Text4");

// The numbers are tested before one decision on the grade, so would the grade
// and the size be, had they a test; the surfaces only exist for a friction
// connection. A size that is no number at all ('M22', empty) is a bad input,
// not a size outside the table.
constexpr Validation kValidation[] = {
    passes_test(kK),
    passes_test(kN),
    passes_test(kW),
    passes_test(kGrade),
    passes_test(kSize),
    is_listed(kGrade, {"螺栓等级等级必须为8.8S或", " 10.9S,请重新输入！"}),
    passes_test(kM),
    is_number(kSize, [](double d) { return coarse_thread_pitch(d).has_value(); },
              {"螺栓规格不符合国标", "要求 ,请重新输入！"}),
};

// Text5 is the only output box, and it receives the verdict text.
constexpr BoxSpec kBoxes[] = {{"Text5", "强度校核结果：", ""}};
constexpr Box kVerdict = box_of(kBoxes, "Text5");

// Maps recorded value names to the symbols shown in the report.
constexpr ReportSymbol kSymbols[] = {
    {"yield", "σs"}, {"mu", "μ"},          {"W_load", "W′"},   {"pitch", "P"},
    {"sigma", "σ"},  {"allowable", "[σ]"}, {"K_actual", "K′"},
};

constexpr std::string_view kCaseMembers[] = {"case"};
constexpr std::string_view kMaterialMembers[] = {"Combo1", "Combo2", "Text1", "Text4"};
constexpr std::string_view kLoadMembers[] = {"Text2", "Text3"};
constexpr std::string_view kResultMembers[] = {"Text5", "Label8"};
constexpr GroupSpec kGroups[] = {
    {"Frame1", "承载形式", kCaseMembers},
    {"Frame2", "材料参数", kMaterialMembers},
    {"Frame4", "承载参数", kLoadMembers},
    {"Frame3", "强度校核结果", kResultMembers},
};
// Each diagram is tied to one bit of the case choice, so only the picture of the chosen case
// applies.
constexpr DiagramSpec kDiagrams[] = {
    {"Image1", "bolt_friction.svg", {kCase, 1u << static_cast<int>(BoltCase::Friction)}},
    {"Image2", "bolt_tension.svg", {kCase, 1u << static_cast<int>(BoltCase::Tension)}},
};

constexpr NoteSpec kNotes[] = {{"Label8", "说明：此软件仅使用于8.8S或10.9S粗牙常规螺栓强度校核！"}};
// From the return button through the case and the material to the
// calculate and print buttons, then the load, the surfaces and the verdict.
constexpr std::string_view kTabOrder[] = {
    kTabReturn, "case",  "Combo1", "Combo2", "Text1", kTabCalculate,
    kTabPrint,  "Text2", "Text3",  "Text4",  "Text5",
};

// Declared ahead because kBolt below takes both as callbacks.
void calculate(Inputs& in, Outcome& out);
void write_report(report::StepWriter& w, Report& report);

constexpr Check kBolt({.name = "bolt",
                       .title = "螺栓强度校核",
                       .report_title = "螺栓强度校核计算书",
                       .start_caption = "螺栓强度计算",
                       .shelf = program::kBoltsShelf,
                       .choices = kChoices,
                       .fields = kFields,
                       .validation = kValidation,
                       .boxes = kBoxes,
                       .groups = kGroups,
                       .diagrams = kDiagrams,
                       .notes = kNotes,
                       .tab_order = kTabOrder,
                       .symbols = kSymbols},
                      calculate, write_report);

} // namespace

// Matches d by exact equality, so 22 gives 2.5 and 22.5 gives nullopt. The size validation uses
// this same lookup as its predicate, so validation only accepts sizes that are in the table.
std::optional<double> coarse_thread_pitch(double d)
{
    for (const ThreadRow& row : kCoarseThreads)
        if (row.d == d)
            return row.pitch;
    return std::nullopt;
}

// Returns the yield strength in N/mm² for the two listed grades.
std::optional<double> bolt_yield_strength(std::string_view grade)
{
    if (text_equals(grade, "8.8S"))
        return 640;
    if (text_equals(grade, "10.9S"))
        return 940;
    return std::nullopt;
}

namespace {

// The values the formulas take; m only for a friction connection.
struct Values {
    double yield = 0, pitch = 0, d = 0;
    double K = 0, n = 0, W = 0, m = 0;
};

// The grade and the size, each looked up in its table: the validation
// found both there.
bool look_up(Inputs& in, Values& v)
{
    // If either lookup comes back empty despite validation, in.fail() marks the input and nothing
    // is computed.
    const std::optional<double> yield = bolt_yield_strength(in.text(kGrade));
    const std::optional<double> size = in.value(kSize);
    const std::optional<double> pitch = size ? coarse_thread_pitch(*size) : std::nullopt;
    if (!yield || !pitch)
        return in.fail(), false;
    v.yield = *yield;
    v.pitch = *pitch;
    v.d = *size;
    return true;
}

// An infinite value ('1e400') is no load or count to compute with.
bool read_loads(Inputs& in, bool friction, Values& v)
{
    // Reads K, n and W in that order. The first value that does not come back ends the read with
    // false, and no message is issued here.
    const std::pair<Field, double*> values[] = {{kK, &v.K}, {kN, &v.n}, {kW, &v.W}};
    for (const auto& [field, value] : values) {
        const std::optional<double> read = in.value(field);
        if (!read)
            return false;
        *value = *read;
    }
    // m is read only for friction, so in the tension case it stays 0 and is never used.
    if (friction) {
        const std::optional<double> surfaces = in.value(kM);
        if (!surfaces)
            return false;
        v.m = *surfaces;
    }
    return true;
}

struct Stresses {
    double W_load = 0, A = 0, sigma = 0, allowable = 0, K_actual = 0;
};

std::optional<Stresses> stresses(Inputs& in, CheckResult& r, bool friction, const Values& v)
{
    Stresses s;
    s.W_load = v.W * kNewtonsPerTonne;
    // Each intermediate is recorded under its report name; a false return from record ends the
    // calculation through in.fail().
    if (!record(r, "W_load", s.W_load, "N"))
        return in.fail(), std::nullopt;
    // The pitch comes from the table and is recorded without checking the result.
    record(r, "pitch", v.pitch, "mm");
    // For M22, P = 2.5: d1 = 22 − 2.70625 = 19.29375 mm.
    const double d1 = v.d - kPitchFactor * v.pitch;
    if (!record(r, "d1", d1, "mm"))
        return in.fail(), std::nullopt;
    // For W = 2 T and n = 4: Q = 19600 / 4 = 4900 N.
    const double Q = s.W_load / v.n;
    if (!record(r, "Q", Q, "N"))
        return in.fail(), std::nullopt;
    // Tension: 1.6 Q. Friction: the clamping force whose friction on the m
    // surfaces carries 1.3 Q.
    const double F = friction ? (1.3 * Q) / (v.m * kFriction) : 1.6 * Q;
    if (!record(r, "F", F, "N"))
        return in.fail(), std::nullopt;
    // With d1 = 19.29375, A is about 292.4 mm².
    s.A = kPi * d1 * d1 / 4;
    if (!record(r, "A", s.A, "mm²"))
        return in.fail(), std::nullopt;
    // Continuing the example, tension gives sigma of about 1.3 · 7840 / 292.4 ≈ 34.9 N/mm².
    s.sigma = 1.3 * F / s.A;
    if (!record(r, "sigma", s.sigma, "N/mm²"))
        return in.fail(), std::nullopt;
    // With grade 8.8S and K = 3, the allowable stress is 640 / 3 ≈ 213.3 N/mm², and K_actual is
    // 640 / 34.9 ≈ 18.3.
    s.allowable = v.yield / v.K;
    if (!record(r, "allowable", s.allowable, "N/mm²"))
        return in.fail(), std::nullopt;
    s.K_actual = v.yield / s.sigma;
    if (!record(r, "K_actual", s.K_actual, ""))
        return in.fail(), std::nullopt;
    return s;
}

void write_verdict(Inputs& in, CheckResult& r, bool friction, const Values& v, const Stresses& s)
{
    const std::string factor = rounded_text(s.K_actual, 2);

    // Equality counts as a pass; only sigma above the allowable stress fails.
    if (s.sigma - s.allowable <= 0) {
        r.write(kVerdict, {"螺栓强度合格，安全系数为：K=", factor}, Colour::Blue);
        r.verdict = Verdict::Passed;
        return;
    }

    // Bolts at which sigma would just reach the allowable stress.
    const double N = friction ? s.W_load * v.K * 1.3 * 1.3 / (v.yield * s.A * v.m * kFriction)
                              : s.W_load * v.K * 1.6 * 1.3 / (v.yield * s.A);
    if (!record(r, "N", N, ""))
        return in.fail();
    // One more than N rounded, even when N is whole: kept as the sheets have it.
    const std::string needed = number_text(round_half_even(N, 0) + 1);
    r.write(kVerdict, {"螺栓强度不合格，安全系数为：K=", factor, "需要螺栓数量为：", needed, "个"},
            Colour::Red);
    r.verdict = Verdict::Failed;
}

void calculate(Inputs& in, Outcome& out)
{
    CheckResult& r = out.result;
    // The case choice index is compared with the BoltCase value, which is the same mapping the
    // masks use.
    const bool friction = in.choice(kCase) == static_cast<int>(BoltCase::Friction);
    Values v;
    // Short-circuits, so the loads are not read when a lookup failed.
    if (!look_up(in, v) || !read_loads(in, friction, v))
        return;
    const std::optional<Stresses> s = stresses(in, r, friction, v);
    if (!s)
        return;
    write_verdict(in, r, friction, v, *s);
}

void write_report(report::StepWriter& w, Report&)
{
    using namespace report;
    const bool friction = w.choice(kCase) == static_cast<int>(BoltCase::Friction);
    const std::string& grade = w.text(kGrade);
    // Yield is derived again from the grade text, giving NaN for an unknown grade; mu repeats
    // kFriction.
    w.set("yield", bolt_yield_strength(grade).value_or(std::nan("")), true);
    w.set("mu", 0.35, true);

    w.step("屈服强度");
    w.note("按强度等级 " + grade + " 查表");
    w.result("yield", "MPa");
    w.step("螺距");
    w.note("按规格 M" + w.figure("d") + "（d = " + w.figure("d") + " mm）查粗牙螺纹表");
    w.result("pitch", "mm");

    w.step("荷载换算");
    w.equation("W_load", "{W}·9800", "N");
    w.step("螺纹小径");
    w.equation("d1", "{d} − 1.0825·{pitch}", "mm");
    w.step("单个螺栓分担荷载");
    w.equation("Q", "{W_load} / {n}", "N");
    w.step("螺栓轴向力");
    if (friction) {
        w.note("摩擦连接：每个摩擦面的摩擦系数 μ = 0.35，摩擦面数 m");
        w.equation("F", "(1.3·{Q}) / ({m}·{mu})", "N");
    } else {
        w.note("单纯受拉");
        w.equation("F", "1.6·{Q}", "N");
    }
    w.step("螺纹核心面积");
    w.equation("A", "3.1415926·{d1}·{d1} / 4", "mm²");
    w.step("核心应力");
    w.equation("sigma", "1.3·{F} / {A}", "MPa");
    w.step("许用应力");
    w.equation("allowable", "{yield} / {K}", "MPa");
    w.step("实际安全系数");
    // The shown text replaces the computed figure with K to two places, as in the verdict box.
    w.equation("K_actual", "{yield} / {sigma}", "").shown =
        "K=" + rounded_text(w.value("K_actual"), 2);

    // N is recorded only on the failing branch of write_verdict, so this step appears only for a
    // failed check.
    if (w.has("N")) {
        w.step("所需螺栓数量");
        w.note("应力恰等于许用应力时的螺栓数量");
        const double N = w.value("N");
        w.equation("N",
                   friction ? "{W_load}·{K}·1.3·1.3 / ({yield}·{A}·{m}·{mu})"
                            : "{W_load}·{K}·1.6·1.3 / ({yield}·{A})",
                   "")
            .shown =
            number_text(round_half_even(N, 0) + 1) + " 个，即 N 取整（恰为一半时取偶数）后加 1";
    }

    ReportConclusion& c = w.conclusion();
    // The conclusion states the pass rule, then the difference between the two stresses.
    c.lines.push_back("判据：σ − [σ] ≤ 0 为合格");
    c.lines.push_back(difference("σ", w.value("sigma"), "[σ]", w.value("allowable")));
    w.summary() = ratio_summary(compared("σ", w.value("sigma"), "[σ]", w.value("allowable"), "MPa"),
                                w.value("sigma"), w.value("allowable"));
}

} // namespace

// Exposes the compile-time check definition to the program.
const Check& bolt_check() { return kBolt; }

} // namespace varnock
