// A lug plate at its pin by the steel code's pin-connected plate checks:
// net section, end splitting, end shear and bearing, each against the
// design strength of the plate's grade and thickness.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "core/check.h"
#include "core/program.h"
#include "core/report_steps.h"

namespace varnock {

namespace {

// These are the grades the combo lists and the validation accepts. Only Q235 selects its own
// strength rows; Q355 and Q345 share the other table.
constexpr std::string_view kGrades[] = {"Q355", "Q345", "Q235"};

// Every plate dimension is a positive length in millimetres labelled mm. Only its object, caption,
// command-line option and formula symbol differ.
constexpr FieldSpec dimension(std::string_view object, std::string_view caption,
                              std::string_view option, std::string_view symbol)
{
    return {.object = object,
            .caption = caption,
            .label = "mm",
            .option = option,
            .symbol = symbol,
            .unit = "mm",
            .test = Test::Positive};
}

// These are the input fields in window order. kValidation, read_values and the frames below refer
// to them by these object names.
constexpr FieldSpec kFields[] = {
    {.object = "Combo1",
     .caption = "钢材牌号：",
     .default_text = "Q355",
     .option = "grade",
     .reading = Reading::Text,
     .items = kGrades},
    dimension("Text1", "耳板厚度t：", "thickness", "t"),
    dimension("Text2", "孔边至板侧边净距b：", "side", "b"),
    dimension("Text3", "孔边至板端净距a：", "end", "a"),
    dimension("Text4", "销孔直径d0：", "hole", "d0"),
    dimension("Text5", "销轴直径d：", "pin", "d"),
    {.object = "Text6",
     .caption = "拉力Q（未乘系数）：",
     .label = "T",
     .option = "load",
     .symbol = "Q",
     .unit = "T",
     .test = Test::Positive},
    {.object = "Text7",
     .caption = "动载系数Kd：",
     .default_text = "1.1",
     .option = "dynamic",
     .symbol = "Kd",
     .test = Test::Positive},
    {.object = "Text8",
     .caption = "荷载分项系数γ：",
     .label = "1.3～1.5",
     .default_text = "1.3",
     .option = "gamma",
     .symbol = "γ",
     .test = Test::Positive,
     .advice = within(1.3, 1.5, "超出常用范围 1.3～1.5")},
};

// Handles are found by object name during constant evaluation. calculate, advise and write_report
// use them instead of raw names.
constexpr Field kGrade = field_of(kFields, "Combo1"), kT = field_of(kFields, "Text1"),
                kB = field_of(kFields, "Text2"), kA = field_of(kFields, "Text3"),
                kD0 = field_of(kFields, "Text4"), kD = field_of(kFields, "Text5"),
                kQ = field_of(kFields, "Text6"), kKd = field_of(kFields, "Text7"),
                kGamma = field_of(kFields, "Text8");

constexpr InputError kGradeMessage{"钢材牌号必须为Q355、Q345或Q235", std::nullopt};
constexpr InputError kThick{"板厚超出强度设计值表的范围（≤100mm）", std::nullopt};
// kNarrow, kShort and kPinOver are raised by read_values rather than by kValidation, because each
// compares two fields.
constexpr InputError kNarrow{"侧边净距b必须大于d0/3", std::nullopt};
constexpr InputError kShort{"端距a必须大于2d0/3", std::nullopt};
constexpr InputError kPinOver{"销轴直径不得大于孔径", std::nullopt};

// Each field in the order of the fields; the thickness within the table.
constexpr Validation kValidation[] = {
    is_listed(kGrade, kGradeMessage),
    passes_test(kT),
    is_number(
        kT, [](double t) { return t <= 100; }, kThick),
    passes_test(kB),
    passes_test(kA),
    passes_test(kD0),
    passes_test(kD),
    passes_test(kQ),
    passes_test(kKd),
    passes_test(kGamma),
};

// The result boxes in window order. calculate writes them in the same order, with the coloured
// verdict box last.
constexpr BoxSpec kBoxes[] = {
    {"Text9", "设计拉力N：", "kN"},        {"Text10", "净截面拉应力σ1：", "MPa"},
    {"Text11", "端部劈开应力σ2：", "MPa"}, {"Text12", "端部剪应力τ：", "MPa"},
    {"Text13", "承压应力σc：", "MPa"},     {"Text14", "校核结果：", ""},
};
// Only these six handles let calculate write a box.
constexpr Box kN = box_of(kBoxes, "Text9"), kSigma1 = box_of(kBoxes, "Text10"),
              kSigma2 = box_of(kBoxes, "Text11"), kTau = box_of(kBoxes, "Text12"),
              kSigmaC = box_of(kBoxes, "Text13"), kVerdict = box_of(kBoxes, "Text14");

// Maps detail keys to the symbols the report prints. Keys absent here, such as N, b1, Z or f,
// print as the key itself.
constexpr ReportSymbol kSymbols[] = {
    {"fv", "fv"},   {"fcb", "fcb"},    {"sigma1", "σ1"}, {"sigma2", "σ2"},
    {"tau", "τ"},   {"sigma_c", "σc"}, {"r1", "σ1/f"},   {"r2", "σ2/f"},
    {"r3", "τ/fv"}, {"r4", "σc/fcb"},  {"ratio", "η"},
};

// Between them, the three frames list every field and every box exactly once.
constexpr std::string_view kMaterialMembers[] = {"Combo1", "Text7", "Text8"};
constexpr std::string_view kSizeMembers[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
constexpr std::string_view kResultMembers[] = {"Text9",  "Text10", "Text11",
                                               "Text12", "Text13", "Text14"};
constexpr GroupSpec kGroups[] = {
    {"Frame1", "材料与系数", kMaterialMembers},
    {"Frame2", "尺寸与荷载", kSizeMembers},
    {"Frame3", "计算结果", kResultMembers},
};
constexpr DiagramSpec kDiagrams[] = {{"Image1", "pinplate.svg"}};

constexpr NoteSpec kNotes[] = {
    {"Label1", "说明：按销轴与孔紧密配合计算；孔隙较大（如卸扣销轴）时实际应力大于计算值，"
               "销轴或卸扣按其额定载荷另行校核。"},
};

// These are declared ahead so that kPinplate can name them; their bodies follow further down.
void calculate(Inputs& in, Outcome& out);
void write_report(report::StepWriter& w, Report& report);
void advise(Inputs& in);

// Binds the specs above to calculate, write_report and advise. pinplate_check() hands out this one
// object.
constexpr Check kPinplate({.name = "pinplate",
                           .title = "耳板销轴连接",
                           .report_title = "耳板销轴连接计算书",
                           .start_caption = "耳板销轴连接",
                           .shelf = program::kLiftShelf,
                           .fields = kFields,
                           .validation = kValidation,
                           .boxes = kBoxes,
                           .groups = kGroups,
                           .diagrams = kDiagrams,
                           .notes = kNotes,
                           .warns = true,
                           .symbols = kSymbols},
                          calculate, write_report, advise);

// A row of the design strengths: thicker than `above`, at most `upto`.
struct Strength {
    // f is the strength that both tensile stresses are divided by, and fv the one for shear. Both
    // are in MPa.
    double above, upto, f, fv;
};

// The rows of a grade, the thinnest first; an upper bound belongs to its row.
std::span<const Strength> strengths(bool q235)
{
    // With minus infinity as the first lower bound, any thickness up to 16 falls in the first row.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    static constexpr Strength kQ235[] = {
        {-kInf, 16, 215, 125}, {16, 40, 205, 120}, {40, 100, 200, 115}};
    // The Q355 rows split further above 40 mm: t = 50 picks the row {40, 63, 290, 165}.
    static constexpr Strength kQ355[] = {{-kInf, 16, 305, 175},
                                         {16, 40, 295, 170},
                                         {40, 63, 290, 165},
                                         {63, 80, 280, 160},
                                         {80, 100, 270, 155}};
    // Anything other than Q235 takes the Q355 rows, so Q345 reads the same strengths.
    return q235 ? std::span<const Strength>(kQ235) : kQ355;
}

// The row of thickness t, which the validation kept within the table.
const Strength& strength(bool q235, double t)
{
    const std::span<const Strength> rows = strengths(q235);
    // Rows ascend, so the first row whose inclusive upper bound reaches t is its row. t = 16 stays
    // in the first row, while t = 16.5 goes to the second.
    for (const Strength& row : rows)
        if (t <= row.upto)
            return row;
    // Reached only when t exceeds every bound; then the thickest row is used.
    return rows.back();
}

// Two decimals, as every result box and the ratio on the sheet show.
std::string figure(double value) { return rounded_text(value, 2); }

struct Values {
    // Plain copies of the eight numeric fields: lengths in mm, Q in tonnes, and Kd and γ as pure
    // factors.
    double t = 0, b = 0, a = 0, d0 = 0, d = 0, Q = 0, Kd = 0, gamma = 0;
};

std::optional<Values> read_values(Inputs& in)
{
    Values v;
    // Pairs each field with its member so one loop reads them all in field order. The first field
    // that gives no value makes the function return nullopt without a message of its own.
    const std::pair<Field, double*> values[] = {{kT, &v.t},   {kB, &v.b},        {kA, &v.a},
                                                {kD0, &v.d0}, {kD, &v.d},        {kQ, &v.Q},
                                                {kKd, &v.Kd}, {kGamma, &v.gamma}};
    for (const auto& [field, value] : values) {
        const std::optional<double> read = in.value(field);
        if (!read)
            return std::nullopt;
        *value = *read;
    }
    // The plate must reach past the hole's ligaments, and the pin fit the hole.
    if (v.b <= v.d0 / 3)
        return in.fail(kNarrow, kB), std::nullopt;
    // With d0 = 30, b must exceed 10 and a must exceed 20. Each comma expression records the
    // failure on its field, then yields nullopt.
    if (v.a <= (2 * v.d0) / 3)
        return in.fail(kShort, kA), std::nullopt;
    // A pin equal to the hole passes; only a larger pin is refused.
    if (v.d > v.d0)
        return in.fail(kPinOver, kD), std::nullopt;
    return v;
}

void calculate(Inputs& in, Outcome& out)
{
    CheckResult& r = out.result;
    // A failed read leaves the result with no boxes and no verdict.
    const std::optional<Values> v = read_values(in);
    if (!v)
        return;
    // The grade text is compared twice, once for the strength row and once for fcb. fcb depends
    // only on the grade, not on the thickness.
    const Strength& s = strength(text_equals(in.text(kGrade), "Q235"), v->t);
    const double fcb = text_equals(in.text(kGrade), "Q235") ? 305 : 385;
    // These are table constants, so their record() result is not needed. They are recorded first
    // so the sheet can show them before the formulas.
    record(r, "f", s.f, "MPa");
    record(r, "fv", s.fv, "MPa");
    record(r, "fcb", fcb, "MPa");

    // Q in tonnes times 9.8 kN per tonne gives kN. For example, Q = 10, Kd = 1.1 and γ = 1.3 give
    // N = 140.14 kN.
    const double N = ((v->gamma * v->Kd) * v->Q) * 9.8;
    // The effective width is capped at 2t + 16. With t = 20, b = 60 and d0 = 30 it is min(56, 50)
    // = 50 mm.
    const double b1 = std::min(2 * v->t + 16, v->b - v->d0 / 3);
    // The factor 1000 turns kN into N, so N per mm² is MPa, and 2t counts both sides of the hole.
    // With the numbers above: 140140 / (40 · 50) = 70.07 MPa.
    const double sigma1 = (1000 * N) / ((2 * v->t) * b1);
    const double sigma2 = (1000 * N) / ((2 * v->t) * (v->a - (2 * v->d0) / 3));
    const double half = v->d0 / 2;
    // With a = 40 and d0 = 30, Z = √(55² − 15²) = √2800 ≈ 52.92 mm.
    const double Z = std::sqrt((v->a + half) * (v->a + half) - half * half);
    const double tau = (1000 * N) / ((2 * v->t) * Z);
    // Bearing acts on one plate thickness across the pin diameter, so there is no factor of 2.
    const double sigma_c = (1000 * N) / (v->d * v->t);
    const double r1 = sigma1 / s.f, r2 = sigma2 / s.f, r3 = tau / s.fv, r4 = sigma_c / fcb;
    // std::max copies one of the four ratios, so ratio equals one of them exactly, which the
    // report relies on.
    const double ratio = std::max({r1, r2, r3, r4});
    // Keys as string views, measured when compiled rather than on every case.
    using namespace std::string_view_literals;
    // Records each quantity in a fixed order and stops at the first non-finite one with the
    // input-error message. A case that overflows therefore writes no result box.
    for (const auto& [key, value, unit] :
         {std::tuple{"N"sv, N, "kN"sv}, std::tuple{"b1"sv, b1, "mm"sv},
          std::tuple{"sigma1"sv, sigma1, "MPa"sv}, std::tuple{"sigma2"sv, sigma2, "MPa"sv},
          std::tuple{"Z"sv, Z, "mm"sv}, std::tuple{"tau"sv, tau, "MPa"sv},
          std::tuple{"sigma_c"sv, sigma_c, "MPa"sv}, std::tuple{"r1"sv, r1, ""sv},
          std::tuple{"r2"sv, r2, ""sv}, std::tuple{"r3"sv, r3, ""sv}, std::tuple{"r4"sv, r4, ""sv},
          std::tuple{"ratio"sv, ratio, ""sv}})
        if (!record(r, key, value, unit))
            return in.fail();

    // Boxes are written in kBoxes order, only after every quantity is known to be finite.
    r.write_text(kN, figure(N));
    r.write_text(kSigma1, figure(sigma1));
    r.write_text(kSigma2, figure(sigma2));
    r.write_text(kTau, figure(tau));
    r.write_text(kSigmaC, figure(sigma_c));
    // A ratio of exactly 1 passes.
    const bool passed = ratio <= 1;
    // The verdict box is the only coloured write here, and make_report takes a coloured write as
    // the verdict.
    r.write(kVerdict, {passed ? "耳板强度合格" : "耳板强度不合格", "；最大应力比=", figure(ratio)},
            passed ? Colour::Blue : Colour::Red);
    r.verdict = passed ? Verdict::Passed : Verdict::Failed;
}

// The code's proportions of a pin-connected plate; comparisons between two
// fields allow 1e-9 mm.
void advise(Inputs& in)
{
    constexpr double kSlack = 1e-9;
    // Only Q235 draws the grade warning; Q345 and Q355 pass silently.
    if (text_equals(in.text(kGrade), "Q235"))
        in.warn(kGrade, "销轴连接耳板宜采用Q345（Q355）及以上钢材");
    // Each rule runs only when every field it needs has a value, so one unreadable field skips
    // only its own rules.
    const std::optional<double> t = in.taken(kT), b = in.taken(kB), a = in.taken(kA),
                                d0 = in.taken(kD0), d = in.taken(kD);
    // With t = 10, b = 41 warns, while b = 40 plus a rounding error below 1e-9 does not.
    if (t && b && *b - 4 * *t > kSlack)
        in.warn(kB, "耳板两侧宽厚比b/t不宜大于4");
    // With t = 10, b should be at least 36, and below that a should be at least 4 · 36 / 3 = 48.
    if (t && b && (2 * *t + 16) - *b > kSlack)
        in.warn(kB, "侧边净距b不宜小于2t+16");
    if (t && a && (4 * (2 * *t + 16)) / 3 - *a > kSlack)
        in.warn(kA, "端距a不宜小于4(2t+16)/3");
    // d0 = 32 with d = 30 warns, since the difference of 2 exceeds 1 mm.
    if (d0 && d && (*d0 - *d) - 1 > kSlack)
        in.warn(kD, "孔径与销轴直径之差不宜大于1mm");
}

void write_report(report::StepWriter& w, Report&)
{
    using namespace report;
    // The report rereads the grade and thickness from the input and looks up the row again with
    // the same strength() that calculate used.
    const std::string& grade = w.text(kGrade);
    const bool q235 = text_equals(grade, "Q235");
    const Strength& s = strength(q235, w.value("t"));

    w.step("设计强度");
    w.note("依据：GB 50017-2017 第11.6节（销轴连接耳板）；强度设计值按表4.4.1" +
           std::string(q235 ? "" : "（Q355 按 GB 55006-2021，取 Q345 的数值）") +
           "，承压强度按表4.4.6（C级螺栓）");
    w.note("按钢材 " + grade + " 与板厚 t = " + w.figure("t") + " mm 查表（" +
           band(s.above, s.upto, "t") + "）");
    // These print the strengths calculate recorded, under the symbols given in kSymbols.
    w.result("f", "MPa");
    w.result("fv", "MPa");
    w.result("fcb", "MPa");

    w.step("设计拉力");
    w.note("g = 9.8 kN/t");
    // Keys in braces are replaced first by symbols and then by figures, so each key needs a value
    // from the details calculate recorded or from the typed inputs.
    w.equation("N", "{γ}·{Kd}·{Q}·9.8", "kN").shown = window_text(w, kN) + " kN";

    w.step("净截面抗拉（第11.6.3条）");
    w.equation("b1", "min(2·{t} + 16, {b} − {d0} / 3)", "mm");
    w.equation("sigma1", "1000·{N} / (2·{t}·{b1})", "MPa").shown = window_text(w, kSigma1) + " MPa";
    w.step("端部劈开（第11.6.3条）");
    w.equation("sigma2", "1000·{N} / (2·{t}·({a} − 2·{d0} / 3))", "MPa").shown =
        window_text(w, kSigma2) + " MPa";
    w.step("端部抗剪（第11.6.3条）");
    w.equation("Z", "√(({a} + {d0} / 2)² − ({d0} / 2)²)", "mm");
    w.equation("tau", "1000·{N} / (2·{t}·{Z})", "MPa").shown = window_text(w, kTau) + " MPa";
    w.step("销轴承压（第11.6.4条第1款）");
    w.equation("sigma_c", "1000·{N} / ({d}·{t})", "MPa").shown = window_text(w, kSigmaC) + " MPa";

    w.step("应力比");
    w.equation("r1", "{sigma1} / {f}", "");
    w.equation("r2", "{sigma2} / {f}", "");
    w.equation("r3", "{tau} / {fv}", "");
    w.equation("r4", "{sigma_c} / {fcb}", "");
    // The ratio's shown text uses two decimals, like the verdict box.
    w.equation("ratio", "max({r1}, {r2}, {r3}, {r4})", "").shown = figure(w.value("ratio"));
    w.note(
        "第11.6节按销轴与孔紧密配合计算；孔隙较大（如卸扣销轴）时承压应力与孔边应力大于上述数值，"
        "销轴或卸扣按其额定载荷另行校核");

    // The largest ratio decides: its stress against its strength.
    const double r = w.value("ratio");
    // Each row ties a ratio key to its stress, its printed name and its limit, so the deciding
    // stress can be quoted against its strength.
    const struct {
        const char* ratio;
        const char* stress;
        const char* name;
        const char* limit;
        const char* limit_name;
    } parts[] = {{"r1", "sigma1", "σ1", "f", "f"},
                 {"r2", "sigma2", "σ2", "f", "f"},
                 {"r3", "tau", "τ", "fv", "fv"},
                 {"r4", "sigma_c", "σc", "fcb", "fcb"}};
    ReportConclusion& c = w.conclusion();
    c.lines.push_back("判据：最大应力比 η ≤ 1 为合格");
    // The first ratio equal to η decides; on a tie, the earlier of r1 to r4 is reported.
    for (const auto& p : parts) {
        if (w.value(p.ratio) != r)
            continue;
        const std::string deciding =
            compared(p.name, w.value(p.stress), p.limit_name, w.value(p.limit), "MPa");
        c.lines.push_back(deciding);
        w.summary() = ratio_summary(deciding, w.value(p.stress), w.value(p.limit));
        break;
    }
    // figures_apart prints η with enough digits that its printed relation to 1 matches the true
    // one.
    c.lines.push_back("最大应力比 η = " + figures_apart(r, 1).first + " " +
                      std::string(relation(r, 1)) + " 1");
}

} // namespace

// The only name here reachable outside the unnamed namespace.
const Check& pinplate_check() { return kPinplate; }

} // namespace varnock
