/*
 * Checks a tubular spreader beam for rope compression and for bending from offset lower lugs, and
 * writes the matching calculation report. calculate reads eight values and forms the allowable
 * stress 235/K. It then runs slenderness, rope_angle, section_modulus, bending_stress and
 * axial_stress in that order; each records its figures into the CheckResult and fails the input on
 * a refused or undefined value. Section is filled in stages: d, i and λ from slenderness feed
 * section_modulus and axial_stress, so that order must hold. The larger stress, together with λ,
 * decides the verdict box. write_report replays the recorded keys in the same order and uses
 * has("M") and has("phi") to follow the branches calculate took.
 */
#include "core/spreader.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/power.h"
#include "core/program.h"
#include "core/report_steps.h"
#include "core/trig.h"

namespace varnock {

// A λ of 0 returns 1 ahead of the table. For 35 the loop stops at k = 3 (35 ≤ 40) and returns
// 0.927, as 40 itself does, and 0.5 returns 0.995. A negative λ, a NaN or anything above 120 falls
// past the loop to NaN, because every comparison with NaN is false.
double stability_coefficient(double lambda)
{
    static constexpr double kPhi[] = {0.995, 0.981, 0.958, 0.927, 0.888, 0.842,
                                      0.789, 0.731, 0.669, 0.604, 0.536, 0.466};
    if (lambda == 0)
        return 1;
    if (lambda > 0) {
        // Rows are (10k - 10, 10k]: compared against the bound, not divided,
        // so an exact multiple of 10 always stays in its own row.
        for (int k = 0; k < 12; ++k)
            if (lambda <= 10.0 * (k + 1))
                return kPhi[k];
    }
    return std::numeric_limits<double>::quiet_NaN();
}

namespace {

// The material list has one entry; the combo is validated, but its choice never enters a formula.
constexpr std::string_view kMaterials[] = {"Q235"};

// K and P have no test here, only advice, and h2 tests only NotEmpty, so an h2 of 0 is accepted.
// h1 is validated, but read_values never takes it.
constexpr FieldSpec kFields[] = {
    // Only Q235 is rated: the box is shown, never read.
    {.object = "Combo1",
     .caption = "吊梁材质：",
     .default_text = "Q235",
     .reading = Reading::Unused,
     .items = kMaterials},
    {.object = "Text2",
     .caption = "安全系数K：",
     .label = "2.5～3",
     .default_text = "2.5",
     .option = "safety-factor",
     .symbol = "K",
     .reading = Reading::Leading,
     .advice = within(2.5, 3, "超出常用范围 2.5～3")},
    {.object = "Text3",
     .caption = "下吊耳间距L：",
     .label = "mm",
     .option = "lower-spacing",
     .symbol = "L",
     .unit = "mm",
     .test = Test::Positive,
     .reading = Reading::Leading},
    {.object = "Text4",
     .caption = "钢丝绳长度L1：",
     .label = "mm",
     .option = "rope-length",
     .symbol = "L1",
     .unit = "mm",
     .test = Test::Positive,
     .reading = Reading::Leading},
    {.object = "Text5",
     .caption = "上吊耳间距L2：",
     .label = "mm",
     .option = "upper-spacing",
     .symbol = "L2",
     .unit = "mm",
     .test = Test::Positive,
     .reading = Reading::Leading},
    {.object = "Text7",
     .caption = "上吊耳倾斜尺寸h1:",
     .label = "mm",
     .option = "h1",
     .symbol = "h1",
     .unit = "mm",
     .test = Test::Positive,
     .reading = Reading::Unused},
    {.object = "Text8",
     .caption = "上吊耳倾斜尺寸h2:",
     .label = "mm",
     .default_text = "0",
     .option = "h2",
     .symbol = "h2",
     .unit = "mm",
     .test = Test::NotEmpty,
     .reading = Reading::Leading},
    {.object = "Text9",
     .caption = "吊梁外径D：",
     .label = "mm",
     .option = "diameter",
     .symbol = "D",
     .unit = "mm",
     .test = Test::Positive,
     .reading = Reading::Leading},
    {.object = "Text10",
     .caption = "吊梁臂厚b：",
     .label = "mm",
     .option = "wall",
     .symbol = "b",
     .unit = "mm",
     .test = Test::Positive,
     .reading = Reading::Leading},
    {.object = "Text11",
     .caption = "承   载P：",
     .label = "T",
     .option = "load",
     .symbol = "P",
     .unit = "T",
     .reading = Reading::Leading,
     .advice = above(0, "吊重应大于 0")},
};

constexpr Field kMaterial = field_of(kFields, "Combo1"), kK = field_of(kFields, "Text2"),
                kL = field_of(kFields, "Text3"), kL1 = field_of(kFields, "Text4"),
                kL2 = field_of(kFields, "Text5"), kH1 = field_of(kFields, "Text7"),
                kH2 = field_of(kFields, "Text8"), kD = field_of(kFields, "Text9"),
                kB = field_of(kFields, "Text10"), kP = field_of(kFields, "Text11");

// Every field's test, then one decision.
constexpr Validation kValidation[] = {
    passes_test(kL), passes_test(kL1), passes_test(kL2), passes_test(kH1), passes_test(kD),
    passes_test(kB), passes_test(kH2), passes_test(kK),  passes_test(kP),  passes_test(kMaterial),
};

// There is only this one box; write_verdict writes every outcome, pass or fail, into it.
constexpr BoxSpec kBoxes[] = {{"Text1", "强度校核结果：", ""}};
constexpr Box kVerdict = box_of(kBoxes, "Text1");

constexpr ReportSymbol kSymbols[] = {
    {"allowable", "[σ]"}, {"lambda", "λ"},    {"alpha", "α"}, {"sigma_M", "σ_M"},
    {"phi", "φ"},         {"sigma_N", "σ_N"}, {"sigma", "σ"},
};

constexpr std::string_view kMaterialMembers[] = {"Combo1", "Text2"};
constexpr std::string_view kSizeMembers[] = {"Text3", "Text4", "Text5",  "Text7",
                                             "Text8", "Text9", "Text10", "Text11"};
constexpr std::string_view kResultMembers[] = {"Text1"};
constexpr GroupSpec kGroups[] = {
    {"Frame1", "材料参数", kMaterialMembers},
    {"Frame2", "尺寸参数", kSizeMembers},
    {"Frame3", "强度校核结果", kResultMembers},
};
constexpr DiagramSpec kDiagrams[] = {{"Image1", "spreader_beam.svg"}};

// A figure as the verdict shows it; nullopt when it is not finite, so that no
// "Inf" ever reaches the window.
std::optional<std::string> shown(double value, int places)
{
    if (!std::isfinite(value)) // rounding a finite value keeps it finite
        return std::nullopt;
    return rounded_text(value, places);
}

// The heading and each remark start a line of their own.
constexpr NoteSpec kNotes[] = {
    {"Label13", "使用说明：\n"
                "1.若上下吊耳在同一个位置则输入相同尺寸L=L2即可；\n"
                "2.若下吊耳在上吊耳内侧，则输入的参数L<L2即可；\n"
                "3.一般情况取L1=L2；\n"
                "4.若上吊耳为垂直状态，将参数h2输入为0即可；\n"
                "5.吊梁吊耳强度校核请返回后进入主界面选择“吊耳强度”一栏。"},
};

void calculate(Inputs& in, Outcome& out);
void write_report(report::StepWriter& w, Report& report);

constexpr Check kSpreader({.name = "spreader",
                           .title = "吊梁强度校核",
                           .report_title = "吊梁强度校核计算书",
                           .start_caption = "吊梁压弯强度",
                           .shelf = program::kBeamsShelf,
                           .fields = kFields,
                           .validation = kValidation,
                           .boxes = kBoxes,
                           .groups = kGroups,
                           .diagrams = kDiagrams,
                           .notes = kNotes,
                           .symbols = kSymbols},
                          calculate, write_report);

// The values the formulas take.
struct Values {
    double K = 0, L = 0, L1 = 0, L2 = 0, h2 = 0, D = 0, b = 0, P = 0;
};

// The tube's section, in the order it is worked out.
struct Section {
    double d = 0, i = 0, lambda = 0, I = 0, W = 0;
};

std::optional<Values> read_values(Inputs& in)
{
    // Every value the formulas take, in this order; an infinite one ('1e400')
    // is no dimension or load to compute with.
    Values v;
    // Each field is paired with the member it fills, so one loop reads all eight. The first value
    // in.value cannot give ends the reading with nullopt, and no later field is read.
    const std::pair<Field, double*> values[] = {{kK, &v.K},   {kL, &v.L},   {kL1, &v.L1},
                                                {kL2, &v.L2}, {kH2, &v.h2}, {kD, &v.D},
                                                {kB, &v.b},   {kP, &v.P}};
    for (const auto& [field, value] : values) {
        const std::optional<double> read = in.value(field);
        if (!read)
            return std::nullopt;
        *value = *read;
    }
    return v;
}

// Inner diameter, radius of gyration and slenderness.
bool slenderness(Inputs& in, CheckResult& r, const Values& v, Section& s)
{
    // Example: D 159 and b 6 give d 147 and i = √((25281 + 21609) / 8) = 76.56. With L2 3000 this
    // gives λ = 39.18.
    s.d = v.D - 2 * v.b;
    if (!record(r, "d", s.d, "mm"))
        return in.fail(), false;

    // Divisor 8, not 16: the beam has always been rated with this radius.
    s.i = std::sqrt((v.D * v.D + s.d * s.d) / 8);
    if (!record(r, "i", s.i, "mm"))
        return in.fail(), false;
    // The upper lug spacing serves as the buckling length, as the report's note says.
    s.lambda = v.L2 / s.i;
    if (!record(r, "lambda", s.lambda, ""))
        return in.fail(), false;
    return true;
}

// Rope angle: between L1 and s in the triangle L1, s, L2.
std::optional<double> rope_angle(Inputs& in, CheckResult& r, const Values& v)
{
    // This is the horizontal leg of the rope triangle. An h2 of 0 gives s = L2, and an h2 equal to
    // L2 gives s = 0, which divides by zero in c.
    const double s = v.L2 - v.h2;
    if (!record(r, "s", s, "mm"))
        return in.fail(), std::nullopt;
    // The law of cosines gives the angle opposite L2. Example: L1 = L2 = 3000 and h2 = 0 give s
    // 3000, c = 9e6 / 1.8e7 = 0.5 and α = π/3 ≈ 1.0472 rad.
    const double c = (v.L1 * v.L1 + s * s - v.L2 * v.L2) / (2 * v.L1 * s);
    if (!record(r, "c", c, ""))
        return in.fail(), std::nullopt;
    // |c| = 1 is a flat triangle: no angle to squeeze the beam with (and
    // tan(pi) is not quite 0, so it would slip through as a number).
    if (!(std::fabs(c) < 1))
        return in.fail(), std::nullopt;
    const double alpha = acos_of(c);
    if (!record(r, "alpha", alpha, "rad"))
        return in.fail(), std::nullopt;
    return alpha;
}

// Moment of inertia and section modulus.
bool section_modulus(Inputs& in, CheckResult& r, const Values& v, Section& s)
{
    // Area moment of a hollow circle in mm⁴: D 159 and d 147 give about 8.45e6 mm⁴.
    s.I = 3.1415926 * (whole_power<4>(v.D) - whole_power<4>(s.d)) / 64;
    if (!record(r, "I", s.I, "mm^4"))
        return in.fail(), false;
    // A wall of D or more leaves no section (or a negative one).
    if (!(s.I > 0))
        return in.fail(), false;
    // The factor 1e-9 turns mm³ into m³: 8.45e6 / 79.5 ≈ 1.063e5 mm³, so W ≈ 1.063e-4 m³.
    s.W = 1e-9 * s.I / (v.D / 2);
    if (!record(r, "W", s.W, "m^3"))
        return in.fail(), false;
    return true;
}

std::optional<double> bending_stress(Inputs& in, CheckResult& r, const Values& v, const Section& s)
{
    double sigma_M = 0;
    // Only an offset between the lower and upper lugs bends the beam. With L = L2 no M is
    // recorded, and write_bending_step tests for this with has("M").
    if (v.L != v.L2) {
        // P in tonnes times 9.8 gives kN, and half the load acts at the offset |L − L2|, so M is
        // in kN·mm, which equals N·m. Example: P 10, L 2800 and L2 3000 give M = 9800 and σ_M =
        // 1e-6·9800 / 1.063e-4 ≈ 92.2 MPa.
        const double M = v.P * 9.8 * 0.5 * std::fabs(v.L - v.L2);
        if (!record(r, "M", M, "kN*mm"))
            return in.fail(), std::nullopt;
        sigma_M = 1e-6 * M / s.W;
    }
    if (!record(r, "sigma_M", sigma_M, "MPa"))
        return in.fail(), std::nullopt;
    return sigma_M;
}

std::optional<double> axial_stress(Inputs& in, CheckResult& r, const Values& v, const Section& s,
                                   double alpha)
{
    // Twice the 9800 N of a tonne: the rating has always carried this factor.
    const double N = 19600 * v.P / tan_of(alpha);
    if (!record(r, "N", N, "N"))
        return in.fail(), std::nullopt;

    // Annulus area in m²: 3672·π/4 ≈ 2884 mm², which is 2.884e-3 m².
    const double A = 3.1415926 * (v.D * v.D - s.d * s.d) * 1e-6 / 4;
    if (!record(r, "A", A, "m^2"))
        return in.fail(), std::nullopt;
    // A non-positive area means the wall leaves no tube; a NaN fails this test as well.
    if (!(A > 0))
        return in.fail(), std::nullopt;

    double sigma_N = 0;
    // Above 120 there is no coefficient, so σ_N stays 0, phi is not recorded, and write_verdict
    // then fails the beam on λ. With λ 39.18, φ = 0.927 and σ_N = 1e-6·113160 / (0.927·2.884e-3) ≈
    // 42.3 MPa.
    if (s.lambda <= 120) {
        const double phi = stability_coefficient(s.lambda);
        if (!record(r, "phi", phi, ""))
            return in.fail(), std::nullopt;
        sigma_N = 1e-6 * N / (phi * A);
    }
    if (!record(r, "sigma_N", sigma_N, "MPa"))
        return in.fail(), std::nullopt;
    return sigma_N;
}

void write_verdict(Inputs& in, CheckResult& r, double sigma, double allowable, double lambda)
{
    // Both limits must hold. Example: σ 92.2 against [σ] = 235 / 2.5 = 94, with λ 39.18, passes
    // and shows 210 / 92.2 ≈ 2.3.
    if (sigma <= allowable && lambda <= 120) {
        // 210, not 235: the actual factor is rated against a lower stress.
        const std::optional<std::string> factor = shown(210 / sigma, 1);
        // A beam without stress has no finite factor to show.
        if (!factor)
            return in.fail();
        r.write(kVerdict, {"吊梁强度合格  吊梁实际安全系数K=", *factor}, Colour::Blue);
        r.verdict = Verdict::Passed;
    } else {
        // A failing beam shows the governing stress and λ, each to two places.
        const std::optional<std::string> stress = shown(sigma, 2);
        const std::optional<std::string> slenderness = shown(lambda, 2);
        if (!stress || !slenderness)
            return in.fail();
        r.write(kVerdict, {"吊梁强度不合格！吊梁实际应力σ=", *stress, "  吊梁刚度λ=", *slenderness},
                Colour::Red);
        r.verdict = Verdict::Failed;
    }
}

void calculate(Inputs& in, Outcome& out)
{
    CheckResult& r = out.result;
    // When read_values cannot give a value, the run ends here with no in.fail() call of its own.
    const std::optional<Values> v = read_values(in);
    if (!v)
        return;

    // A safety factor of 0 would make every stress allowable.
    const double allowable = 235 / v->K;
    if (!record(r, "allowable", allowable, "MPa"))
        return in.fail();

    Section s;
    if (!slenderness(in, r, *v, s))
        return;
    const std::optional<double> alpha = rope_angle(in, r, *v);
    // The short-circuit keeps section_modulus from running once no rope angle exists; it needs
    // only d from slenderness, which has already run.
    if (!alpha || !section_modulus(in, r, *v, s))
        return;
    const std::optional<double> sigma_M = bending_stress(in, r, *v, s);
    if (!sigma_M)
        return;
    const std::optional<double> sigma_N = axial_stress(in, r, *v, s, *alpha);
    if (!sigma_N)
        return;

    // The larger stress governs; the two are not added.
    double sigma = *sigma_M;
    if (*sigma_M < *sigma_N)
        sigma = *sigma_N;
    if (!record(r, "sigma", sigma, "MPa"))
        return in.fail();

    write_verdict(in, r, sigma, allowable, s.lambda);
}

// Prints the first steps in the order calculate recorded them; every key named here was recorded
// by calculate or slenderness.
void write_slenderness_steps(report::StepWriter& w)
{
    w.step("许用应力");
    w.equation("allowable", "235 / {K}", "MPa");
    w.step("截面内径");
    w.equation("d", "{D} − 2·{b}", "mm");
    w.step("回转半径");
    w.equation("i", "√(({D}² + {d}²) / 8)", "mm");
    w.step("长细比");
    w.note("计算长度取上吊耳间距 L2");
    w.equation("lambda", "{L2} / {i}", "");
}

void write_rope_angle_step(report::StepWriter& w)
{
    using namespace report;
    w.step("钢丝绳夹角");
    w.equation("s", "{L2} − {h2}", "mm");
    w.equation("c", "({L1}² + {s}² − {L2}²) / (2·{L1}·{s})", "");
    ReportEquation& alpha = w.equation("alpha", "arccos {c}", "rad");
    // Appends the angle in degrees to both the plain result text and its math form. result_math is
    // moved into the new row, so it is replaced in the same assignment that consumes it.
    const std::string degrees = "（" + report_figure((w.value("alpha") * 180) / 3.1415926) + "°）";
    alpha.result += degrees;
    alpha.result_math = Math::node(
        Math::Kind::Row, {std::move(alpha.result_math), Math::leaf(Math::Kind::Text, degrees)});
}

void write_section_modulus_steps(report::StepWriter& w)
{
    w.step("截面惯性矩");
    w.equation("I", "3.1415926·({D}⁴ − {d}⁴) / 64", "mm⁴");
    w.step("截面模量");
    w.equation("W", "10⁻⁹·{I} / ({D} / 2)", "m³");
}

void write_bending_step(report::StepWriter& w)
{
    w.step("弯曲应力");
    if (w.has("M")) {
        w.note("L ≠ L2，下吊耳偏离上吊耳，产生弯矩");
        w.equation("M", "{P}·9.8·0.5·|{L} − {L2}|", "kN·mm");
        w.equation("sigma_M", "10⁻⁶·{M} / {W}", "MPa");
    } else {
        w.note("L = L2，无弯矩");
        w.result("sigma_M", "MPa");
    }
}

void write_axial_steps(report::StepWriter& w)
{
    using namespace report;
    w.step("轴向力");
    w.equation("N", "19600·{P} / tan {alpha}", "N");
    w.step("截面面积");
    w.equation("A", "3.1415926·({D}² − {d}²)·10⁻⁶ / 4", "m²");

    w.step("轴向稳定应力");
    const double lambda = w.value("lambda");
    if (w.has("phi")) {
        // Rebuilds the table row from λ: 39.18 gives upto 40 and the band 30 to 40. An exact 40
        // also stays at 40, the same row stability_coefficient picked.
        const double upto = lambda == 0 ? 0 : std::ceil(lambda / 10) * 10;
        w.note("按长细比 λ = " + w.figure("lambda") + " 查稳定系数表（" +
               (lambda == 0 ? std::string("λ = 0") : band(upto - 10, upto, "λ")) + "）");
        w.result("phi", "");
        w.equation("sigma_N", "10⁻⁶·{N} / ({phi}·{A})", "MPa");
    } else {
        w.note("λ = " + w.figure("lambda") + " > 120：无稳定系数，σ_N 取 0");
        w.result("sigma_N", "MPa");
    }
}

void write_conclusion(report::StepWriter& w)
{
    using namespace report;
    const double sigma = w.value("sigma"), allowable = w.value("allowable");
    const double lambda = w.value("lambda");
    ReportConclusion& c = w.conclusion();
    c.lines.push_back("判据：σ ≤ [σ] = 235 / K 且 λ ≤ 120 为合格");
    c.lines.push_back(compared("σ", sigma, "[σ]", allowable, "MPa"));
    c.lines.push_back("λ = " + figures_apart(lambda, 120).first + " " +
                      std::string(relation(lambda, 120)) + " 120");
    // The stress or the slenderness, whichever is nearer its limit, decides.
    ReportSummary stress =
        ratio_summary(compared("σ", sigma, "[σ]", allowable, "MPa"), sigma, allowable);
    ReportSummary slender = ratio_summary(c.lines.back(), lambda, 120);
    // The higher ratio decides, and a tie goes to stress. If one side has no ratio, the summary
    // goes to the other side. Example: 92.2/94 ≈ 0.98 beats 39.18/120 ≈ 0.33.
    w.summary() =
        !slender.ratio || (stress.ratio && *stress.ratio >= *slender.ratio) ? stress : slender;
    // The 210/σ factor is repeated only when write_verdict passed the beam, since that is the only
    // case in which the window shows it.
    if (w.outcome().result.verdict == Verdict::Passed) {
        const double factor = 210 / sigma;
        c.lines.push_back("窗口所示实际安全系数按 210 计：210 / σ = 210 / " + w.figure("sigma") +
                          " = " + report_figure(factor) +
                          "（窗口显示 K=" + rounded_text(factor, 1) + "）");
    }
}

void write_report(report::StepWriter& w, Report&)
{
    write_slenderness_steps(w);
    write_rope_angle_step(w);
    write_section_modulus_steps(w);
    write_bending_step(w);
    write_axial_steps(w);

    w.step("控制应力");
    w.note("取 σ_M 与 σ_N 中的较大者，两者不相加");
    w.equation("sigma", "max({sigma_M}, {sigma_N})", "MPa");

    write_conclusion(w);
}

} // namespace

const Check& spreader_check() { return kSpreader; }

} // namespace varnock
