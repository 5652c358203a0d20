/*
 * Defines the lifting-lug strength check as one constant Check: the input fields, validation
 * rules, result boxes, groups and notes, together with the calculate, write_report and advise
 * routines. calculate looks up fy from the grade and main-plate thickness, then finds the net area
 * A through the hole. From these it derives the allowable load P and compares P with the actual
 * load Q. Each quantity goes through record under a symbol name ("fy", "A", "P", "Q").
 * write_report reads those same names back to lay out the steps.
 */
#include "core/lug.h"

#include <limits>
#include <optional>
#include <span>

#include "core/program.h"
#include "core/report_steps.h"

namespace varnock {

namespace {

// The two grades offered as the combo's items.
constexpr std::string_view kGrades[] = {"Q235", "Q345"};

// Cheek diameter and cheek thickness default to "0" and are only tested as not empty, so a zero
// can be entered to mean no cheek plates. The load has no test, only advice when it is not above
// 0.
constexpr FieldSpec kFields[] = {
    {.object = "Combo1",
     .caption = "材      质：",
     .default_text = "Q235",
     .option = "grade",
     .reading = Reading::Text,
     .items = kGrades},
    {.object = "Text2",
     .caption = "安全系数：",
     .label = "2.5～3",
     .default_text = "2.5",
     .option = "safety-factor",
     .symbol = "K",
     .test = Test::Positive,
     .advice = within(2.5, 3, "超出常用范围 2.5～3")},
    {.object = "Text3",
     .caption = "不均匀受力系数：",
     .label = "1.5～2",
     .default_text = "1.5",
     .option = "uneven-factor",
     .symbol = "K1",
     .test = Test::Positive,
     .advice = within(1.5, 2, "超出常用范围 1.5～2")},
    {.object = "Text6",
     .caption = "吊耳主板半径：",
     .label = "mm",
     .option = "radius",
     .symbol = "R",
     .unit = "mm",
     .test = Test::Positive},
    {.object = "Text7",
     .caption = "主板厚度：",
     .label = "mm",
     .option = "thickness",
     .symbol = "t",
     .unit = "mm",
     .test = Test::Positive},
    {.object = "Text4",
     .caption = "重镑板直径：",
     .label = "mm",
     .default_text = "0",
     .option = "cheek-diameter",
     .symbol = "D",
     .unit = "mm",
     .test = Test::NotEmpty},
    {.object = "Text5",
     .caption = "重镑板厚度：",
     .label = "mm",
     .default_text = "0",
     .option = "cheek-thickness",
     .symbol = "t1",
     .unit = "mm",
     .test = Test::NotEmpty},
    {.object = "Text8",
     .caption = "吊耳孔直径：",
     .label = "mm",
     .option = "hole-diameter",
     .symbol = "d",
     .unit = "mm",
     .test = Test::Positive},
    {.object = "Text11",
     .caption = "实际吊重：",
     .label = "T",
     .option = "load",
     .symbol = "Q",
     .unit = "T",
     .advice = above(0, "吊重应大于 0")},
};

// Handles are looked up by object name, so each name here must match a spec above.
constexpr Field kGrade = field_of(kFields, "Combo1"), kK = field_of(kFields, "Text2"),
                kK1 = field_of(kFields, "Text3"), kR = field_of(kFields, "Text6"),
                kT = field_of(kFields, "Text7"), kD = field_of(kFields, "Text4"),
                kT1 = field_of(kFields, "Text5"), kHole = field_of(kFields, "Text8"),
                kQ = field_of(kFields, "Text11");

// Every field's test, then one decision on the grade.
constexpr Validation kValidation[] = {
    passes_test(kK),     passes_test(kK1),
    passes_test(kR),     passes_test(kT),
    passes_test(kHole),  passes_test(kT1),
    passes_test(kD),     passes_test(kQ),
    passes_test(kGrade), is_listed(kGrade, {"材质必须为Q235或Q345,", " 请重新输入！"}),
};

constexpr BoxSpec kBoxes[] = {
    {"Text9", "吊耳允许吊重：", "T", Colour::Blue},
    {"Text10", "强度校核结果：", "", Colour::Red},
};
// Text9 receives the allowable load and Text10 the verdict.
constexpr Box kAllowable = box_of(kBoxes, "Text9"), kVerdict = box_of(kBoxes, "Text10");

constexpr std::string_view kMaterialMembers[] = {"Combo1", "Text2", "Text3"};
constexpr std::string_view kSizeMembers[] = {"Text6", "Text7", "Text4", "Text5", "Text8", "Text11"};
constexpr std::string_view kResultMembers[] = {"Text9", "Text10"};
// Groups refer to their members by object name, in on-screen order.
constexpr GroupSpec kGroups[] = {
    {"Frame1_1", "材料参数:", kMaterialMembers},
    {"Frame1_0", "尺寸参数:", kSizeMembers},
    {"Frame1_2", "计算结果：", kResultMembers},
};

// The blanks after the first remark are the window's own.
constexpr NoteSpec kNotes[] = {
    {"Label3", "说明：①.以上计算仅仅为吊耳强度计算，不包括焊缝强度计算；        "},
    {"Label4", "②.若无重镑板则将重镑板直径和厚度输入“0”即可。"},
};

// Declared ahead so kLug can name them before their definitions below.
void calculate(Inputs& in, Outcome& out);
void write_report(report::StepWriter& w, Report& report);
void advise(Inputs& in);

constexpr Check kLug({.name = "lug",
                      .title = "吊耳强度计算",
                      .report_title = "吊耳强度计算书",
                      .start_caption = "吊耳强度计算",
                      .shelf = program::kLugsShelf,
                      .fields = kFields,
                      .validation = kValidation,
                      .boxes = kBoxes,
                      .groups = kGroups,
                      .notes = kNotes},
                     calculate, write_report, advise);

} // namespace

YieldRow lug_yield_row(bool q345, double t)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Each upper bound belongs to its own row; rows are tried from the thinnest.
    static constexpr YieldRow kQ235[] = {{-kInf, 16, 235}, {16, 40, 225}, {40, kInf, 215}};
    static constexpr YieldRow kQ345[] = {
        {-kInf, 16, 345}, {16, 25, 325}, {25, 36, 315}, {36, 50, 295}, {50, kInf, 275}};
    const std::span<const YieldRow> rows = q345 ? std::span<const YieldRow>(kQ345) : kQ235;
    for (const YieldRow& row : rows)
        if (t <= row.upto)
            return row;
    // Since the last bound is +inf, this is reached only when t is NaN.
    return rows.back();
}

double lug_yield_strength(bool q345, double t) { return lug_yield_row(q345, t).fy; }

namespace {

// The net section through the hole, of the main plate and any cheeks.
std::optional<double> net_area(Inputs& in, CheckResult& r, double t)
{
    // Both cheek texts are converted, even when the first is already 0.
    const std::optional<double> cheek_d = in.value(kD);
    if (!cheek_d)
        return std::nullopt;
    const std::optional<double> cheek_t = in.value(kT1);
    if (!cheek_t)
        return std::nullopt;
    // A zero in either cheek value drops the whole cheek term.
    const bool no_cheeks = *cheek_d == 0 || *cheek_t == 0;

    const std::optional<double> R = in.value(kR);
    if (!R)
        return std::nullopt;
    const std::optional<double> d = in.value(kHole);
    if (!d)
        return std::nullopt;
    // With R = 50, d = 30, t = 20: A = (100 − 30)·20 = 1400. Cheeks of D = 80 and t1 = 10 add
    // 2·(80 − 30)·10 = 1000, giving 2400.
    double A = (2 * *R - *d) * t;
    if (!no_cheeks)
        A = A + 2 * (*cheek_d - *d) * *cheek_t;
    // A value that record refuses marks the input failed and stops the calculation.
    if (!record(r, "A", A, "mm²"))
        return in.fail(), std::nullopt;
    return A;
}

std::optional<double> allowable_load(Inputs& in, CheckResult& r, double fy, double A)
{
    const std::optional<double> K = in.value(kK);
    if (!K)
        return std::nullopt;
    const std::optional<double> K1 = in.value(kK1);
    if (!K1)
        return std::nullopt;
    // fy in MPa times A in mm² gives newtons, and 9800 N is one tonne at g = 9.8. For fy = 235, A
    // = 1400, K = 2.5 and K1 = 1.5: 235·1400·0.6 / 36750 ≈ 5.37 T.
    const double P = (fy * A) * 0.6 / ((*K1 * *K) * 9800);
    if (!record(r, "P", P, "T"))
        return in.fail(), std::nullopt;
    return P;
}

void write_verdict(Inputs& in, CheckResult& r, double P)
{
    // The actual load is read only now, after the allowable load is written.
    const std::optional<double> Q = in.value(kQ);
    if (!Q)
        return;
    record(r, "Q", *Q, "T");
    // Uses the unrounded P, and equality passes. P = 5.37 with Q = 5 passes even though the box
    // shows 5.
    if (P - *Q >= 0) {
        r.write(kVerdict, {"吊耳强度合格"}, Colour::Blue);
        r.verdict = Verdict::Passed;
    } else {
        r.write(kVerdict, {"吊耳强度不合格"}, Colour::Red);
        r.verdict = Verdict::Failed;
    }
}

void calculate(Inputs& in, Outcome& out)
{
    CheckResult& r = out.result;
    // The grade is one of the two listed.
    const bool q345 = text_equals(in.text(kGrade), "Q345");

    // Thickness is read first because both fy and A depend on it.
    const std::optional<double> t = in.value(kT);
    if (!t)
        return;
    const double fy = lug_yield_strength(q345, *t);
    record(r, "fy", fy, "MPa");

    const std::optional<double> A = net_area(in, r, *t);
    if (!A)
        return;
    const std::optional<double> P = allowable_load(in, r, fy, *A);
    if (!P)
        return;
    // Whole tonnes with ties to even: 5.37 shows "5" and 2.5 shows "2".
    r.write_text(kAllowable, rounded_text(*P, 0));

    write_verdict(in, r, *P);
}

void write_report(report::StepWriter& w, Report&)
{
    using namespace report;
    const std::string& grade = w.text(kGrade);
    // The table row is recomputed from the recorded t so the report can show the band it fell in.
    const YieldRow row = lug_yield_row(grade == "Q345", w.value("t"));
    w.step("屈服强度");
    w.note("按材质 " + grade + " 与主板厚度 t = " + w.figure("t") + " mm 查表（" +
           band(row.above, row.upto, "t") + "）");
    w.result("fy", "MPa");

    w.step("净截面面积");
    // Same rule as net_area, where either zero means no cheeks. With both zero the note reads "D =
    // 0，t1 = 0".
    const bool no_d = w.value("D") == 0, no_t1 = w.value("t1") == 0;
    if (no_d || no_t1) {
        std::string why = no_d ? "D = 0" : "";
        if (no_t1)
            why += std::string(no_d ? "，" : "") + "t1 = 0";
        w.note("无重镑板（" + why + "）");
        w.equation("A", "(2·{R} − {d})·{t}", "mm²");
    } else {
        w.note("有重镑板（D = " + w.figure("D") + " mm，t1 = " + w.figure("t1") + " mm）");
        w.equation("A", "(2·{R} − {d})·{t} + 2·({D} − {d})·{t1}", "mm²");
    }

    w.step("允许吊重");
    // The shown value is the window's rounded text, not the full-precision P.
    w.equation("P", "{fy}·{A}·0.6 / ({K1}·{K}·9800)", "T").shown =
        window_text(w, kAllowable) + " T";

    const double P = w.value("P"), Q = w.value("Q");
    ReportConclusion& c = w.conclusion();
    c.lines.push_back("判据：P − Q ≥ 0 为合格（P 取未取整的值）");
    c.lines.push_back(difference("P", P, "Q", Q));
    w.summary() = ratio_summary(compared("Q", Q, "P", P, "T"), Q, P);
    // Guards the division in Q / P. A non-positive P comes from A ≤ 0, since fy and the factors
    // are positive.
    if (P > 0) {
        const std::string fu = figures_apart(Q / P, 1).first;
        c.lines.push_back(compared("实际吊重 Q", Q, "允许吊重 P", P, "T") +
                          "，利用率 Q / P = " + fu + " " + std::string(relation(Q / P, 1)) + " 1");
    } else {
        c.lines.push_back("净截面面积 A = " + w.figure("A") + " mm² ≤ 0，允许吊重 P ≤ 0：" +
                          "吊耳没有承载能力，不计利用率");
    }
}

// The hole leaves a net section only while narrower than the plate; cheeks
// add to it only while wider than the hole.
void advise(Inputs& in)
{
    // Only values already taken are checked; a missing R or d skips both hole warnings.
    const std::optional<double> R = in.taken(kR), d = in.taken(kHole);
    if (R && d && *d == 2 * *R)
        in.warn(kHole, "孔径等于 2R，净截面为零");
    else if (R && d && !(*d < 2 * *R))
        in.warn(kHole, "孔径大于 2R，净截面为负");
    const std::optional<double> D = in.taken(kD), t1 = in.taken(kT1);
    // Cheeks count only when both D and t1 are nonzero. If D ≤ d, their term 2·(D − d)·t1 adds
    // nothing or subtracts.
    const bool cheeks = D && t1 && *D != 0 && *t1 != 0;
    if (cheeks && d && !(*D > *d))
        in.warn(kD, "重镑板直径不大于孔径");
}

} // namespace

// Every caller shares the same constant check.
const Check& lug_check() { return kLug; }

} // namespace varnock
