/*
 * Checks the weld holding a lifting lug, for one of three mountings and one of two weld forms, and
 * writes the matching report. The position and form choices, together with the rules that force or
 * preset the form, decide which of d, K and b are read and which stress formula applies. calculate
 * takes σb first and forms both allowables from it, then converts the load at 9800 N per tonne. It
 * then computes either a direct stress or, for an upright lug, bending and shear combined, with
 * FiniteSteps watching each intermediate value. write_verdict passes the weld when the stress is
 * within its allowable and shows their ratio as a safety factor, and write_report names its
 * symbols after the same case.
 */
#include "core/weld.h"

#include <cmath>
#include <optional>

#include "core/program.h"
#include "core/report_steps.h"

namespace varnock {

namespace {

// One tonne is taken as 9800 N; the report writes the same figure literally.
constexpr double kNewtonsPerTonne = 9800;

constexpr ChoiceItem kPositions[] = {
    {"on-plate", "Option1", "装于面板之上"},
    {"lapped", "Option2", "贴焊于侧板"},
    {"upright", "Option3", "竖焊于侧板"},
};
constexpr ChoiceItem kForms[] = {
    {"cjp", "Option4", "CJP"},
    {"fillet", "Option5", "不开坡口"},
};

constexpr ChoiceSpec kChoices[] = {
    {"position", "安装位置", kPositions},
    {"form", "坡口形式", kForms},
};

constexpr std::size_t kPosition = choice_of(kChoices, "position"),
                      kForm = choice_of(kChoices, "form");
// Single-item masks for the .use conditions below: b applies only to an upright lug, d only to CJP
// and K only to a fillet weld.
constexpr unsigned kUpright = 1u << static_cast<int>(WeldPosition::Upright);
constexpr unsigned kCjp = 1u << static_cast<int>(WeldForm::Cjp);
constexpr unsigned kFillet = 1u << static_cast<int>(WeldForm::Fillet);

// Text2 comes before Text1 here, and kMaterialMembers keeps the same order; σb defaults to 375.
constexpr FieldSpec kFields[] = {
    {.object = "Text2",
     .caption = "吊耳吊重P：",
     .label = "T",
     .option = "load",
     .symbol = "P",
     .unit = "T",
     .test = Test::Positive,
     .advice = above(0, "吊重应大于 0")},
    {.object = "Text1",
     .caption = "母材的抗拉强度σb：",
     .label = "Mpa",
     .default_text = "375",
     .option = "tensile-strength",
     .symbol = "σb",
     .unit = "MPa",
     .test = Test::Positive},
    {.object = "Text3",
     .caption = "焊缝长度L：",
     .label = "mm",
     .option = "length",
     .symbol = "L",
     .unit = "mm",
     .test = Test::Positive},
    {.object = "Text7",
     .caption = "吊耳中心距侧板距离b：",
     .label = "mm",
     .option = "offset",
     .symbol = "b",
     .unit = "mm",
     .test = Test::Positive,
     .use = {kPosition, kUpright}},
    {.object = "Text4",
     .caption = "吊耳主板厚度d：",
     .label = "mm",
     .option = "plate-thickness",
     .symbol = "d",
     .unit = "mm",
     .test = Test::Positive,
     .use = {kForm, kCjp}},
    {.object = "Text5",
     .caption = "焊角尺寸K：",
     .label = "mm",
     .option = "leg",
     .symbol = "K",
     .unit = "mm",
     .test = Test::Positive,
     .use = {kForm, kFillet}},
};

constexpr Field kStrength = field_of(kFields, "Text1"), kLoad = field_of(kFields, "Text2"),
                kLength = field_of(kFields, "Text3"), kPlate = field_of(kFields, "Text4"),
                kLeg = field_of(kFields, "Text5"), kOffset = field_of(kFields, "Text7");

// A lapped lug is always fillet-welded, whatever the form buttons show; one
// on a plate starts CJP-welded; an upright one keeps its weld form.
constexpr ChoiceRule kRules[] = {
    {kPosition, static_cast<int>(WeldPosition::Lapped), kForm, static_cast<int>(WeldForm::Fillet)},
    {kPosition, static_cast<int>(WeldPosition::OnPlate), kForm, static_cast<int>(WeldForm::Cjp),
     ChoiceRule::Kind::Selects},
};

// The result box sits in a frame with no label of its own; the frame's
// caption stands for it, with the colon the other captions have.
// Test 1, the three fields every case uses; σb is taken when the allowable
// stresses are formed, before tests 2 to 4, the fields of the chosen case.
constexpr Validation kValidation[] = {
    passes_test(kStrength), passes_test(kLoad),  passes_test(kLength), is_number(kStrength),
    passes_test(kOffset),   passes_test(kPlate), passes_test(kLeg),
};

// Blue is the box's own colour; write_verdict sets blue or red with each result.
constexpr BoxSpec kBoxes[] = {{"Text6", "强度校核结果：", "", Colour::Blue}};
constexpr Box kVerdict = box_of(kBoxes, "Text6");

// The stress and its allowable are named by the case in the report.
constexpr ReportSymbol kSymbols[] = {{"sigma_M", "σ_M"}, {"tau", "τ"}};

constexpr std::string_view kMaterialMembers[] = {"Text2", "Text1"};
constexpr std::string_view kSizeMembers[] = {"Text3", "Text7"};
constexpr std::string_view kPositionMembers[] = {"position"};
constexpr std::string_view kFormMembers[] = {"form", "Text4", "Text5"};
constexpr std::string_view kResultMembers[] = {"Text6"};
constexpr GroupSpec kGroups[] = {
    {"Frame1", "材料参数", kMaterialMembers},   {"Frame2", "尺寸参数", kSizeMembers},
    {"Frame3", "安装位置", kPositionMembers},   {"Frame4", "坡口形式", kFormMembers},
    {"Frame5", "强度校核结果", kResultMembers},
};
constexpr DiagramSpec kDiagrams[] = {
    {"Image1", "weld_on_plate.svg", {kPosition, 1u << static_cast<int>(WeldPosition::OnPlate)}},
    {"Image2", "weld_lapped.svg", {kPosition, 1u << static_cast<int>(WeldPosition::Lapped)}},
    {"Image3", "weld_upright.svg", {kPosition, kUpright}},
};

// Beyond 2^52 every double is whole, so rounding to 2 places changes nothing;
// leaving such values alone keeps value * 100 from overflowing.
double round_two_places(double value)
{
    if (std::fabs(value) >= 4503599627370496.0)
        return value;
    return round_half_even(value, 2);
}

void calculate(Inputs& in, Outcome& out);
void write_report(report::StepWriter& w, Report& report);

constexpr Check kWeld({.name = "weld",
                       .title = "吊耳焊缝强度计算",
                       .report_title = "吊耳焊缝强度计算书",
                       .start_caption = "吊耳焊缝计算",
                       .shelf = program::kLugsShelf,
                       .choices = kChoices,
                       .fields = kFields,
                       .validation = kValidation,
                       .boxes = kBoxes,
                       .groups = kGroups,
                       .diagrams = kDiagrams,
                       .rules = kRules,
                       .symbols = kSymbols},
                      calculate, write_report);

// The values of the chosen case; the fields it does not use stay unread.
struct Values {
    // Both allowables are formed from σb; calculate uses the lapped one for a lapped lug and the
    // plate one otherwise.
    double allowable_plate = 0, allowable_lapped = 0;
    double P = 0, L = 0;
    // Exactly one of d and K is set, chosen by the form; b is set only for an upright lug.
    std::optional<double> d, K, b;
};

std::optional<Values> read_values(Inputs& in, bool cjp, bool upright)
{
    const std::optional<double> sigma_b = in.value(kStrength);
    if (!sigma_b)
        return std::nullopt;
    Values v;
    // Example: σb 375 gives 0.6·375 = 225 MPa and 0.18·375 = 67.5 MPa.
    v.allowable_plate = 0.6 * *sigma_b;
    v.allowable_lapped = 0.18 * *sigma_b;

    // Only the fields of the chosen case are converted.
    const std::optional<double> P = in.value(kLoad);
    if (!P)
        return std::nullopt;
    v.P = *P;
    const std::optional<double> L = in.value(kLength);
    if (!L)
        return std::nullopt;
    v.L = *L;
    // A reference to whichever member the form needs, so one read fills d for CJP or K for a
    // fillet weld and leaves the other nullopt.
    std::optional<double>& chosen = cjp ? v.d : v.K;
    chosen = in.value(cjp ? kPlate : kLeg);
    if (!chosen)
        return std::nullopt;
    if (upright) {
        v.b = in.value(kOffset);
        if (!v.b)
            return std::nullopt;
    }
    return v;
}

// Notes whether every intermediate step stays finite: an overflowing
// denominator would otherwise pass as a zero stress.
struct FiniteSteps {
    bool finite = true;
    // Returns each value unchanged, and keeps finite false once any value was infinite or NaN, so
    // a whole chain of steps needs only one check at the end.
    double operator()(double value)
    {
        finite = finite && std::isfinite(value);
        return value;
    }
};

// The load over the weld's area, for a lug not standing upright.
double direct_stress(FiniteSteps& step, WeldPosition position, bool cjp, const Values& v, double F)
{
    // Weld area in mm², load in N, stress in MPa. Example, F 49000: CJP with d 10 and L 100 gives
    // 1000 mm² and 49 MPa. Fillets with K 8 give 1131.2 mm² on a plate (43.3 MPa) and 565.6 mm²
    // lapped (86.6 MPa).
    double area;
    if (cjp)
        area = step(*v.d * v.L);
    else if (position == WeldPosition::OnPlate)
        area = step(2 * 0.707 * *v.K * v.L); // two fillets
    else
        area = step(0.707 * *v.K * v.L); // one lapped fillet
    // An area that overflows gives a stress of 0 here, but step has already marked it as not
    // finite, so calculate fails it.
    return F / area;
}

// Bending and shear combined, for an upright lug loaded at b from the plate.
std::optional<double> upright_stress(Inputs& in, CheckResult& r, FiniteSteps& step, bool cjp,
                                     const Values& v, double F)
{
    // Example, CJP with F 49000, b 50, d 10 and L 100: σ_M = 1.47e7 / 1e5 = 147 MPa and τ = 147000
    // / 2000 = 73.5 MPa.
    const double L2 = step(v.L * v.L);
    double sigma_m, tau;
    if (cjp) {
        sigma_m = step(6 * F * *v.b) / step(*v.d * L2);
        tau = step(3 * F) / step(2 * *v.d * v.L);
    } else {
        sigma_m = step(6 * F * *v.b) / step(1.414 * *v.K * L2);
        tau = step(3 * F) / step(2.828 * *v.K * v.L);
    }
    if (!record(r, "sigma_M", sigma_m, "MPa") || !record(r, "tau", tau, "MPa"))
        return in.fail(), std::nullopt;
    // The two combine as √(σ_M² + 3τ²), which is √(21609 + 16206.75) ≈ 194.5 MPa for the example,
    // within 225.
    return std::sqrt(step(step(sigma_m * sigma_m) + step(3 * step(tau * tau))));
}

void write_verdict(Inputs& in, CheckResult& r, double stress, double allowable)
{
    // A stress equal to the allowable passes. The example shows 225 / 194.5 ≈ 1.16; a failing weld
    // gets no factor and no SF record.
    if (stress - allowable <= 0) {
        const double sf = allowable / stress;
        if (!record(r, "SF", sf, ""))
            return in.fail();
        r.write(kVerdict, {"吊耳焊缝强度合格；安全系数为：K=", number_text(round_two_places(sf))},
                Colour::Blue);
        r.verdict = Verdict::Passed;
    } else {
        r.write(kVerdict, {"吊耳焊缝强度不合格"}, Colour::Red);
        r.verdict = Verdict::Failed;
    }
}

void calculate(Inputs& in, Outcome& out)
{
    CheckResult& r = out.result;
    // Both choices are cast straight to the enums, so the item order in kPositions and kForms must
    // match the order of WeldPosition and WeldForm.
    const auto position = static_cast<WeldPosition>(in.choice(kPosition));
    const bool upright = position == WeldPosition::Upright;
    // The form as the rules take it: a lapped lug is fillet-welded.
    const bool cjp = static_cast<WeldForm>(in.choice(kForm)) == WeldForm::Cjp;

    const std::optional<Values> v = read_values(in, cjp, upright);
    if (!v)
        return;
    const double allowable =
        position == WeldPosition::Lapped ? v->allowable_lapped : v->allowable_plate;
    if (!record(r, "allowable", allowable, "MPa"))
        return in.fail();
    const double F = kNewtonsPerTonne * v->P;
    if (!record(r, "F", F, "N"))
        return in.fail();

    FiniteSteps step;
    double stress = 0;
    if (!upright) {
        stress = direct_stress(step, position, cjp, *v, F);
    } else {
        const std::optional<double> combined = upright_stress(in, r, step, cjp, *v, F);
        if (!combined)
            return;
        stress = *combined;
    }
    // The stress is recorded before the finiteness check, so a zero that came from an overflowing
    // denominator is still caught here.
    if (!record(r, "stress", stress, "MPa") || !step.finite)
        return in.fail();

    write_verdict(in, r, stress, allowable);
}

void write_report(report::StepWriter& w, Report&)
{
    using namespace report;
    const auto position = static_cast<WeldPosition>(w.choice(kPosition));
    const auto form = static_cast<WeldForm>(w.choice(kForm));
    const bool upright = position == WeldPosition::Upright;
    const bool lapped = position == WeldPosition::Lapped;
    const bool cjp = form == WeldForm::Cjp;
    // A fillet weld that is not upright is rated in shear, as τ against [τ]. A CJP direct stress
    // is σ, and the upright combination is σ_e.
    const bool shear = !upright && !cjp;
    w.name("stress", upright ? "σ_e" : shear ? "τ" : "σ");
    w.name("allowable", shear ? "[τ]" : "[σ]");

    w.step("荷载换算");
    w.equation("F", "9800·{P}", "N");

    w.step("许用应力");
    w.equation("allowable", lapped ? "0.18·{σb}" : "0.6·{σb}", "MPa");

    w.step("焊缝应力");
    w.note(item_caption(w, kPosition) + "，" + item_caption(w, kForm));
    if (upright) {
        w.note("荷载作用于距侧板 b 处，弯曲应力 σ_M 与剪应力 τ 合成");
        if (cjp) {
            w.equation("sigma_M", "6·{F}·{b} / ({d}·{L}²)", "MPa");
            w.equation("tau", "3·{F} / (2·{d}·{L})", "MPa");
        } else {
            w.equation("sigma_M", "6·{F}·{b} / (1.414·{K}·{L}²)", "MPa");
            w.equation("tau", "3·{F} / (2.828·{K}·{L})", "MPa");
        }
        w.equation("stress", "√({sigma_M}² + 3·{tau}²)", "MPa");
    } else if (cjp) {
        w.equation("stress", "{F} / ({d}·{L})", "MPa");
    } else if (lapped) {
        w.note("单面角焊缝");
        w.equation("stress", "{F} / (0.707·{K}·{L})", "MPa");
    } else {
        w.note("双面角焊缝");
        w.equation("stress", "{F} / (2·0.707·{K}·{L})", "MPa");
    }

    // SF exists only for a passing weld, so a failing weld gets no safety-factor step.
    if (w.has("SF")) {
        w.step("安全系数");
        // Takes the verdict text from its last "K=", so the report quotes the window's rounded
        // factor; if there is no "K=", the whole text is used.
        w.equation("SF", "{allowable} / {stress}", "").shown = [&w] {
            const std::string text = window_text(w, kVerdict);
            const std::size_t at = text.rfind("K=");
            return at == std::string::npos ? text : text.substr(at);
        }();
    }

    ReportConclusion& c = w.conclusion();
    const std::string s = w.symbol("stress"), a = w.symbol("allowable");
    // The criterion is stated as a difference, matching write_verdict's test of stress − allowable
    // ≤ 0.
    c.lines.push_back("判据：" + s + " − " + a + " ≤ 0 为合格");
    c.lines.push_back(difference(s, w.value("stress"), a, w.value("allowable")));
    w.summary() = ratio_summary(compared(s, w.value("stress"), a, w.value("allowable"), "MPa"),
                                w.value("stress"), w.value("allowable"));
}

} // namespace

const Check& weld_check() { return kWeld; }

} // namespace varnock
