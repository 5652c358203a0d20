/*
 * Models a beam on two supports, at x = L1 and x = L1 + L2, with overhangs at both ends, carrying
 * either a uniform load q or three point loads, and gives the slope and deflection at a point x.
 * Typed values are read into Values and scaled into a BeamModel in N and mm, whose reaction and
 * integration constants derive_beam_constants fills. beam_region then picks the piecewise formula
 * that region_formula evaluates, and the result is divided by EI. calculate runs compute for the
 * window and adds the curve and sheet quantities by depth. write_report replays the same steps
 * through compute_beam_deflection as report equations and a drawing.
 */
#include "core/beam.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/beam_curve.h"
#include "core/power.h"
#include "core/program.h"
#include "core/report_steps.h"

namespace varnock {

namespace {

// compute compares the chosen index with BeamCase::Point as an int, so the items' order must
// follow BeamCase's values.
constexpr ChoiceItem kCases[] = {
    {"uniform", "Option1", "均布置载荷"},
    {"point", "Option2", "集中载荷"},
};

constexpr ChoiceSpec kChoices[] = {{"case", "承载方式", kCases}};
constexpr std::size_t kCase = choice_of(kChoices, "case");

// Bit masks over the case choice, one bit per BeamCase value, given to the fields and diagrams of
// that case.
constexpr Use kUniform{kCase, 1u << static_cast<int>(BeamCase::Uniform)};
constexpr Use kPoint{kCase, 1u << static_cast<int>(BeamCase::Point)};

// A length of the beam: its caption, object, option and symbol differ.
constexpr FieldSpec length(std::string_view object, std::string_view caption,
                           std::string_view option, Use use = {})
{
    // The unit is mm with no scale; Test::Positive rejects a zero or negative length.
    return {.object = object,
            .caption = caption,
            .label = "mm",
            .option = option,
            .symbol = option,
            .unit = "mm",
            .test = Test::Positive,
            .reading = Reading::Leading,
            .use = use};
}

// A point load in tonnes, taken as newtons.
constexpr FieldSpec load(std::string_view object, std::string_view caption, std::string_view option)
{
    // The scale of 9800 matches build_model's tonne-to-newton factor, so 2 T is shown as 19600 N;
    // NotEmpty rather than Positive lets a load be 0.
    return {.object = object,
            .caption = caption,
            .label = "T",
            .option = option,
            .symbol = option,
            .unit = "T",
            .test = Test::NotEmpty,
            .reading = Reading::Leading,
            .scale = 9800,
            .scaled_unit = "N",
            .use = kPoint};
}

// compute_beam_deflection pads missing input texts from these entries by position, so CheckInput
// texts are matched to this array's order; reordering it changes which text fills which field.
constexpr FieldSpec kFields[] = {
    {.object = "Text1",
     .caption = "弹性模量E：",
     .label = "GPa",
     .option = "E",
     .symbol = "E",
     .unit = "GPa",
     .test = Test::Positive,
     .reading = Reading::Leading,
     .scale = 1000,
     .scaled_unit = "MPa"},
    {.object = "Text2",
     .caption = "惯性矩I：",
     .label = "mm^4",
     .option = "I",
     .symbol = "I",
     .unit = "mm⁴",
     .test = Test::Positive,
     .reading = Reading::Leading},
    length("Text4", "尺寸L1：", "L1"),
    length("Text5", "尺寸L2：", "L2"),
    length("Text6", "尺寸L3：", "L3"),
    {.object = "Text3",
     .caption = "均布载荷q:",
     .label = "T/mm",
     .option = "q",
     .symbol = "q",
     .unit = "T/mm",
     .test = Test::Positive,
     .reading = Reading::Leading,
     .scale = 9800,
     .scaled_unit = "N/mm",
     .use = kUniform},
    length("Text7", "尺寸L4：", "L4", kPoint),
    length("Text8", "尺寸L5：", "L5", kPoint),
    length("Text9", "尺寸L6：", "L6", kPoint),
    load("Text11", "集中载荷p1:", "p1"),
    load("Text10", "集中载荷p2:", "p2"),
    load("Text12", "集中载荷p3:", "p3"),
    {.object = "Text13",
     .caption = "计算点位置x:",
     .label = "mm",
     .option = "x",
     .symbol = "x",
     .unit = "mm",
     .test = Test::NotEmpty,
     .message = {"请输入计算点位置参数x!", std::nullopt},
     .reading = Reading::Leading},
};

// Looked up by object name, so p1 is Text11 and p2 is Text10, as the window names them.
constexpr Field kE = field_of(kFields, "Text1"), kI = field_of(kFields, "Text2"),
                kL1 = field_of(kFields, "Text4"), kL2 = field_of(kFields, "Text5"),
                kL3 = field_of(kFields, "Text6"), kQ = field_of(kFields, "Text3"),
                kL4 = field_of(kFields, "Text7"), kL5 = field_of(kFields, "Text8"),
                kL6 = field_of(kFields, "Text9"), kP1 = field_of(kFields, "Text11"),
                kP2 = field_of(kFields, "Text10"), kP3 = field_of(kFields, "Text12"),
                kX = field_of(kFields, "Text13");

// Three zero loads bend nothing; loads off the places the region formulas
// assume describe another beam (the sheet's warning says so as a whole).
void advise(Inputs& in)
{
    // Only when all three loads were taken and each is exactly 0 is every one warned; one or two
    // zero loads pass silently.
    const std::optional<double> p1 = in.taken(kP1), p2 = in.taken(kP2), p3 = in.taken(kP3);
    if (p1 && p2 && p3 && *p1 == 0 && *p2 == 0 && *p3 == 0)
        for (const Field p : {kP1, kP2, kP3})
            in.warn(p, "三个集中载荷均为 0");

    const std::optional<double> L1 = in.taken(kL1), L2 = in.taken(kL2), L3 = in.taken(kL3),
                                L4 = in.taken(kL4), L5 = in.taken(kL5), L6 = in.taken(kL6);
    if (!L1 || !L2 || !L3 || !L4 || !L5 || !L6)
        return;
    // a2 and a3 are where p2 and p3 stand, b is the right support and end is the beam's end. For
    // example, L1=1000, L2=2000, L3=1000, L4=500, L5=1500 and L6=1500 give a2=2000, a3=3500,
    // b=3000 and end=4000, and no warning.
    const double a2 = *L4 + *L5, a3 = a2 + *L6, b = *L1 + *L2, end = b + *L3;
    // These tests are written as negations, so a NaN length also warns.
    if (!(*L4 < *L1))
        in.warn(kL4, "p1 不在左悬臂上，应 L4 < L1");
    if (!(*L1 < a2 && a2 < b))
        in.warn(kL5, "p2 不在两支座之间，应 L1 < L4 + L5 < L1 + L2");
    if (!(b < a3 && a3 < end))
        in.warn(kL6, "p3 不在右悬臂上，应 L1 + L2 < L4 + L5 + L6 < L1 + L2 + L3");
}

// The fields of both cases; a load may be zero (or any text counting as 0),
// but not left empty. x is looked at only once the model stands.
constexpr Validation kValidation[] = {
    passes_test(kE),  passes_test(kI),  passes_test(kL1), passes_test(kL2),
    passes_test(kL3), passes_test(kQ),  passes_test(kL4), passes_test(kL5),
    passes_test(kL6), passes_test(kP1), passes_test(kP2), passes_test(kP3),
};

// The slope box is in degrees and the deflection box in mm; write_at_x fills them and the report
// quotes them through window_text.
constexpr BoxSpec kBoxes[] = {
    {"Text15", "x点转角值θ:", "度"},
    {"Text14", "x点挠度值f:", "mm"},
};
constexpr Box kSlope = box_of(kBoxes, "Text15"), kDeflection = box_of(kBoxes, "Text14");

constexpr ReportSymbol kSymbols[] = {{"theta", "θ"}, {"theta_rad", "θ_rad"}};

// The members of each frame in kGroups; they name choices, fields, boxes and diagrams alike.
constexpr std::string_view kCaseMembers[] = {"case", "Image1", "Image2"};
constexpr std::string_view kSizeMembers[] = {"Text4", "Text7", "Text5",  "Text8",  "Text6",
                                             "Text9", "Text3", "Text11", "Text12", "Text10"};
constexpr std::string_view kMaterialMembers[] = {"Text1", "Text2"};
constexpr std::string_view kResultMembers[] = {"Text13", "Text14", "Text15"};
// The runs of blanks push each remark onto a line of its own in the window.
constexpr NoteSpec kNotes[] = {
    {"Label29", "说明：                    ①.集中载荷在计算挠度时可以任意2个载荷为0或任意1个为0，"
                "然后进行叠加计算。            ②.输入的尺寸参数尽量满足图示关系：即L4 "
                "<l1、L1<L4+L5<L1+l2、L1+L2<L4+L5+L6<L1+L2 +L3."},
};
// The frames in the window's order; the command buttons, down the right
// side, from the bottom up.
constexpr std::string_view kTabOrder[] = {
    "case",   "Text4",  "Text7",    "Text5",   "Text8",       "Text6", "Text9",
    "Text3",  "Text11", "Text12",   "Text10",  "Text1",       "Text2", "Text13",
    "Text14", "Text15", kTabReturn, kTabPrint, kTabCalculate,
};
constexpr GroupSpec kGroups[] = {
    {"Frame1", "承载方式", kCaseMembers},
    {"Frame3", "尺寸参数", kSizeMembers},
    {"Frame2", "材料参数", kMaterialMembers},
    {"Frame4", "计算结果", kResultMembers},
};
// Each picture carries its case's mask, the same Use value the fields of that case carry.
constexpr DiagramSpec kDiagrams[] = {
    {"Image1", "beam_uniform.svg", kUniform},
    {"Image2", "beam_point.svg", kPoint},
};

// Whole-number powers are taken of the double value, negative bases included.
double p2(double v) { return whole_power<2>(v); }
double p3(double v) { return whole_power<3>(v); }
double p4(double v) { return whole_power<4>(v); }

void derive_uniform(BeamModel& m)
{
    const double q = m.q;
    // This is the reaction at A from moments about B of the whole uniform load. For example, q=1
    // N/mm, L1=1000, L2=2000 and L3=1000 give RA = 0.5·(3000² − 1000²)/2000 = 2000 N, half of the
    // 4000 N total, as symmetry requires.
    m.RA = ((0.5 * q) * (p2(m.L1 + m.L2) - p2(m.L3))) / m.L2;
    m.C1 = (q * (p4(m.L1 + m.L2) - p4(m.L1))) / (24 * m.L2) - (m.RA * p2(m.L2)) / 6;
    // C3 uses RA and C1, so both must be set first; C2 and C4 then follow from C1 and C3.
    m.C3 = ((m.RA * p2(m.L2)) / 2 - (q * (p3(m.L3) + p3(m.L1 + m.L2))) / 6) + m.C1;
    m.C2 = (q * p4(m.L1)) / 24 - m.C1 * m.L1;
    m.C4 = (q * p4(m.L3)) / 24 - m.C3 * (m.L1 + m.L2);
    // D1 and D2 enter only the point case's first and last regions.
    m.D1 = 0;
    m.D2 = 0;
}

void derive_point(BeamModel& m)
{
    // d1, d2 and d3 are the distances from p1, p2 and p3 to B, measured leftward; d3 is negative
    // when p3 lies on the right overhang. With L1=1000, L2=2000, L4=500, L5=1500 and L6=1500, they
    // are 2500, 1000 and −500.
    const double d1 = (m.L1 + m.L2) - m.L4;
    const double d2 = ((m.L1 + m.L2) - m.L4) - m.L5;
    const double d3 = (((m.L1 + m.L2) - m.L4) - m.L5) - m.L6;
    const double e1 = m.L1 - m.L4;
    const double a3 = (m.L4 + m.L5) + m.L6;
    // Moments about B. With 9800 N at each load and the distances above, RA = 9800·(2500 + 1000 −
    // 500)/2000 = 14700 N.
    m.RA = ((m.P1 * d1 + m.P2 * d2) + m.P3 * d3) / m.L2;
    m.C1 = (((m.P1 * (p3(d1) - p3(e1))) / 6 - (m.RA * p3(m.L2)) / 6) + (m.P2 * p3(d2)) / 6) / m.L2;
    m.C2 = (m.P1 * p3(e1)) / 6 - m.C1 * m.L1;
    m.C3 = (((m.C1 - (m.P1 * p2(d1)) / 2) + (m.RA * p2(m.L2)) / 2) - (m.P2 * p2(d2)) / 2) -
           (m.P3 * p2(d3)) / 2;
    m.C4 = ((-m.P3) * p3(d3)) / 6 - m.C3 * (m.L1 + m.L2);
    // Written so (rather than C2 and C4) because that is how the left and
    // right straight parts have always been evaluated.
    m.D1 = (m.C1 * m.L4 + m.C2) - m.C1 * m.L4;
    m.D2 = (m.C4 + m.C3 * a3) - m.C3 * a3;
}

// Slope x EI (slope = true) or deflection x EI of x's region.
double region_formula(const BeamModel& m, int region, double x, bool slope)
{
    // Returns slope·EI or deflection·EI; evaluate divides by EI. region must come from beam_region
    // for the same model and x. Any number past the listed cases falls to the default branch,
    // which is region 3 for the uniform case and region 6 for the point case.
    if (m.load_case == BeamCase::Uniform) {
        const double q = m.q;
        switch (region) {
        case 1:
            return slope ? ((-q) * p3(x)) / 6 + m.C1 : (((-q) * p4(x)) / 24 + m.C1 * x) + m.C2;
        case 2:
            return slope ? (((-q) * p3(x)) / 6 + (m.RA * p2(x - m.L1)) / 2) + m.C1
                         : ((((-q) * p4(x)) / 24 + (m.RA * p3(x - m.L1)) / 6) + m.C1 * x) + m.C2;
        default: {
            // r is x − Lt: zero at the right end and negative over the rest of that region.
            const double r = ((x - m.L1) - m.L2) - m.L3;
            return slope ? ((-q) * p3(r)) / 6 + m.C3 : (((-q) * p4(r)) / 24 + m.C3 * x) + m.C4;
        }
        }
    }
    const double u = x - m.L4; // from p1
    const double v = x - m.L1; // from the left support
    const double w = u - m.L5; // from p2: (x - L4) - L5
    switch (region) {
    case 1:
        // Left of p1 no moment bends the overhang, so the slope is the constant C1 and the
        // deflection is a straight line.
        return slope ? m.C1 : m.C1 * x + m.D1;
    case 2:
        return slope ? ((-m.P1) * p2(u)) / 2 + m.C1 : (((-m.P1) * p3(u)) / 6 + m.C1 * x) + m.C2;
    case 3:
        return slope ? (((-m.P1) * p2(u)) / 2 + (m.RA * p2(v)) / 2) + m.C1
                     : ((((-m.P1) * p3(u)) / 6 + (m.RA * p3(v)) / 6) + m.C1 * x) + m.C2;
    case 4:
        return slope ? ((((-m.P1) * p2(u)) / 2 + (m.RA * p2(v)) / 2) - (m.P2 * p2(w)) / 2) + m.C1
                     : (((((-m.P1) * p3(u)) / 6 + (m.RA * p3(v)) / 6) - (m.P2 * p3(w)) / 6) +
                        m.C1 * x) +
                           m.C2;
    case 5: {
        const double r = w - m.L6; // ((x - L4) - L5) - L6
        // p3's terms are measured from p3's position with a plus sign and pair with C3 and C4; r ≤
        // 0 throughout this region.
        return slope ? (m.P3 * p2(r)) / 2 + m.C3 : ((m.P3 * p3(r)) / 6 + m.C3 * x) + m.C4;
    }
    default:
        // Right of p3 the beam is straight again, with the constant slope C3.
        return slope ? m.C3 : m.C3 * x + m.D2;
    }
}

// Gives NaN off the beam rather than a value from some other region's formula.
double evaluate(const BeamModel& m, double x, bool slope)
{
    const std::optional<int> region = beam_region(m, x);
    if (!region)
        return std::numeric_limits<double>::quiet_NaN();
    return region_formula(m, *region, x, slope) / m.EI;
}

// Declared ahead because kBeam names them; they are defined further down.
void calculate(Inputs& in, Outcome& out);
void write_report(report::StepWriter& w, Report& report);
// The calculation, and the model once it stands (also when x is then
// rejected); true when both result boxes were written.
bool compute(Inputs& in, CheckResult& r, std::optional<BeamModel>& model);

// The single Check that bundles the tables with calculate, write_report and advise. beam_check and
// compute_beam_deflection both use it, so the window, the sheet and the report share its fields
// and validation.
constexpr Check kBeam({.name = "beam",
                       .title = "典型简支梁挠度",
                       .report_title = "典型简支梁挠度计算书",
                       .start_caption = "典型简支梁挠度",
                       .shelf = program::kBeamsShelf,
                       .choices = kChoices,
                       .fields = kFields,
                       .validation = kValidation,
                       .boxes = kBoxes,
                       .groups = kGroups,
                       .diagrams = kDiagrams,
                       .notes = kNotes,
                       .tab_order = kTabOrder,
                       .warns = true,
                       // Picture1: 681 × 193 pixels less the frame.
                       .curve = {"Picture1", 677 * 15, 189 * 15},
                       .symbols = kSymbols},
                      calculate, write_report, advise);

} // namespace

void derive_beam_constants(BeamModel& m)
{
    // Lt is set here for both cases. The sheet, bounds and the drawing read it, while the case
    // helpers use L1, L2 and L3 directly.
    m.Lt = (m.L1 + m.L2) + m.L3;
    if (m.load_case == BeamCase::Uniform)
        derive_uniform(m);
    else
        derive_point(m);
}

std::optional<int> beam_region(const BeamModel& m, double x)
{
    const double support_b = m.L1 + m.L2;
    const double end = (m.L1 + m.L2) + m.L3;
    // Off the beam is in no region, also when a load stands past its end
    // and a region's bound reaches beyond the beam.
    if (!(0 <= x && x <= end))
        return std::nullopt;
    if (m.load_case == BeamCase::Uniform) {
        // Each region includes its upper bound. With L1=1000, L2=2000 and L3=1000, x=1000 is
        // region 1, x=3000 is region 2 and x=3000.5 is region 3.
        if (0 <= x && x <= m.L1)
            return 1;
        if (m.L1 < x && x <= support_b)
            return 2;
        if (support_b < x && x <= end)
            return 3;
        return std::nullopt;
    }
    const double a2 = m.L4 + m.L5;
    const double a3 = (m.L4 + m.L5) + m.L6;
    // The point regions split at p1 (L4), A (L1), p2 (a2), B and p3 (a3). When loads break the
    // assumed order some ranges are empty, and x takes the first test it passes.
    if (0 <= x && x <= m.L4)
        return 1;
    if (m.L4 < x && x <= m.L1)
        return 2;
    if (m.L1 < x && x <= a2)
        return 3;
    if (a2 < x && x <= support_b)
        return 4;
    if (support_b < x && x <= a3)
        return 5;
    if (a3 < x && x <= end)
        return 6;
    return std::nullopt;
}

double beam_slope(const BeamModel& m, double x) { return evaluate(m, x, true); }

double beam_deflection(const BeamModel& m, double x) { return evaluate(m, x, false); }

// π is taken as 3.1415926, the same figure as the report's theta equation, so 1 rad gives about
// 57.2958 degrees; the two must stay alike.
double beam_degrees(double radians) { return (radians * 180) / 3.1415926; }

namespace {

// The values typed, as the model takes them; only those of the chosen case
// are read.
struct Values {
    // The fields of the case not chosen stay 0; build_model copies them anyway and the other
    // case's derivation ignores them.
    double E = 0, I = 0, L1 = 0, L2 = 0, L3 = 0, q = 0, L4 = 0, L5 = 0, L6 = 0, p1 = 0, p2 = 0,
           p3 = 0;
};

// Reads only the chosen case's fields and stops at the first field with no value, leaving the
// later ones at 0; compute then returns false with no further message from here.
bool read_values(Inputs& in, bool point, Values& v)
{
    // Only the fields of the chosen case must have a finite value.
    auto read = [&in](std::initializer_list<std::pair<Field, double*>> values) {
        for (const auto& [field, value] : values) {
            const std::optional<double> read = in.value(field);
            if (!read)
                return false;
            *value = *read;
        }
        return true;
    };
    if (!read({{kE, &v.E}, {kI, &v.I}, {kL1, &v.L1}, {kL2, &v.L2}, {kL3, &v.L3}}))
        return false;
    return point ? read({{kL4, &v.L4},
                         {kL5, &v.L5},
                         {kL6, &v.L6},
                         {kP1, &v.p1},
                         {kP2, &v.p2},
                         {kP3, &v.p3}})
                 : read({{kQ, &v.q}});
}

// E in N/mm², loads in N, and the constants of the load case.
BeamModel build_model(const Values& v, bool point)
{
    BeamModel m;
    m.load_case = point ? BeamCase::Point : BeamCase::Uniform;
    // E goes from GPa to N/mm² (×1000) and loads from tonnes to newtons (×9800), matching the
    // fields' scale entries. For example, E=206 and I=1e8 give EI = 2.06e13 N·mm², and p1 = 1.5
    // gives P1 = 14700 N.
    m.EI = (v.E * 1000) * v.I;
    m.L1 = v.L1;
    m.L2 = v.L2;
    m.L3 = v.L3;
    m.q = v.q * 9800;
    m.L4 = v.L4;
    m.L5 = v.L5;
    m.L6 = v.L6;
    m.P1 = v.p1 * 9800;
    m.P2 = v.p2 * 9800;
    m.P3 = v.p3 * 9800;
    derive_beam_constants(m);
    return m;
}

// Records the model's quantities, every one of them; true when all are finite.
bool record_model(CheckResult& r, const Values& v, const BeamModel& m)
{
    const bool point = m.load_case == BeamCase::Point;
    // record comes before && so that every quantity is recorded even after an earlier one was not
    // finite; the reverse order would short-circuit and drop the rest from the sheet.
    bool finite = record(r, "E", v.E * 1000, "N/mm2");
    finite = record(r, "I", v.I, "mm4") && finite;
    finite = record(r, "EI", m.EI, "N*mm2") && finite;
    finite = record(r, "L1", m.L1, "mm") && finite;
    finite = record(r, "L2", m.L2, "mm") && finite;
    finite = record(r, "L3", m.L3, "mm") && finite;
    finite = record(r, "Lt", m.Lt, "mm") && finite;
    if (point) {
        finite = record(r, "L4", m.L4, "mm") && finite;
        finite = record(r, "L5", m.L5, "mm") && finite;
        finite = record(r, "L6", m.L6, "mm") && finite;
        finite = record(r, "P1", m.P1, "N") && finite;
        finite = record(r, "P2", m.P2, "N") && finite;
        finite = record(r, "P3", m.P3, "N") && finite;
    } else {
        finite = record(r, "q", m.q, "N/mm") && finite;
    }
    finite = record(r, "RA", m.RA, "N") && finite;
    finite = record(r, "C1", m.C1, "N*mm2") && finite;
    finite = record(r, "C2", m.C2, "N*mm3") && finite;
    finite = record(r, "C3", m.C3, "N*mm2") && finite;
    finite = record(r, "C4", m.C4, "N*mm3") && finite;
    if (point) {
        finite = record(r, "D1", m.D1, "N*mm3") && finite;
        finite = record(r, "D2", m.D2, "N*mm3") && finite;
    }
    return finite;
}

// The slope (Text15) and deflection (Text14) at x.
bool write_at_x(Inputs& in, CheckResult& r, const BeamModel& m)
{
    // A failed test or a missing x returns false after compute has already stored the model, so
    // the sheet still gets the model's quantities.
    if (!in.tested({kX}))
        return false;
    const std::optional<double> x = in.value(kX);
    if (!x)
        return false;
    // Off the beam, x fails with a message tied to kX; with Lt = 4000, both x = 4500 and x = −1
    // fail.
    if (!beam_region(m, *x)) {
        in.fail({"计算点位置不在吊梁范围", "内，请重新输入参数！"}, kX);
        return false;
    }
    record(r, "x", *x, "mm");

    // theta_rad has no check of its own; a non-finite theta_rad makes theta non-finite too, so the
    // check on theta catches it.
    const double theta_rad = beam_slope(m, *x);
    const double theta = beam_degrees(theta_rad);
    record(r, "theta_rad", theta_rad, "rad");
    if (!record(r, "theta", theta, "deg")) {
        in.fail();
        return false;
    }
    // The slope box is written before f is evaluated, so a non-finite f leaves the slope shown and
    // still returns false.
    r.write_text(kSlope, rounded_text(theta, 2));

    const double f = beam_deflection(m, *x);
    if (!record(r, "f", f, "mm")) {
        in.fail();
        return false;
    }
    r.write_text(kDeflection, rounded_text(f, 1));
    return true;
}

bool compute(Inputs& in, CheckResult& r, std::optional<BeamModel>& model)
{
    const bool point = in.choice(kCase) == static_cast<int>(BeamCase::Point);
    Values v;
    if (!read_values(in, point, v))
        return false;
    // The model is stored only after all its quantities proved finite; from then on calculate can
    // add the sheet even if x is rejected.
    const BeamModel m = build_model(v, point);
    if (!record_model(r, v, m)) {
        in.fail();
        return false;
    }
    model = m;

    // x is looked at only now that the model stands.
    return write_at_x(in, r, m);
}

void calculate(Inputs& in, Outcome& out)
{
    std::optional<BeamModel> model;
    const bool computed = compute(in, out.result, model);
    // A true result from compute means the model is set and x is readable, so both dereferences
    // hold.
    if (computed && in.depth() >= Depth::Picture)
        // x was read once the model stood: asking again takes that reading.
        out.curve = [m = *model, x = *in.value(kX)](double width, double height) {
            return plot_deflection_curve(m, x, width, height);
        };
    // At Sheet depth, f_max and the load-position warning are added whenever a model stands,
    // whether x was rejected or not.
    if (in.depth() == Depth::Sheet && model)
        add_beam_sheet(*model, out);
}

// The text forms of region_formula's branches, with the same order and operand grouping, for the
// report; names in braces are quantities the StepWriter fills. They must change together with
// region_formula.
struct Region {
    std::string_view test;
    std::string_view slope;
    std::string_view deflection;
};

// Indexed by region − 1, as beam_region numbers the regions.
constexpr Region kUniformRegions[] = {
    {"0 ≤ x ≤ L1", "(−{q})·{x}³ / 6 + {C1}", "((−{q})·{x}⁴ / 24 + {C1}·{x}) + {C2}"},
    {"L1 < x ≤ L1 + L2", "((−{q})·{x}³ / 6 + {RA}·({x} − {L1})² / 2) + {C1}",
     "(((−{q})·{x}⁴ / 24 + {RA}·({x} − {L1})³ / 6) + {C1}·{x}) + {C2}"},
    {"L1 + L2 < x ≤ L1 + L2 + L3", "(−{q})·((({x} − {L1}) − {L2}) − {L3})³ / 6 + {C3}",
     "((−{q})·((({x} − {L1}) − {L2}) − {L3})⁴ / 24 + {C3}·{x}) + {C4}"},
};

constexpr Region kPointRegions[] = {
    {"0 ≤ x ≤ L4", "{C1}", "{C1}·{x} + {D1}"},
    {"L4 < x ≤ L1", "(−{P1})·({x} − {L4})² / 2 + {C1}",
     "((−{P1})·({x} − {L4})³ / 6 + {C1}·{x}) + {C2}"},
    {"L1 < x ≤ L4 + L5", "((−{P1})·({x} − {L4})² / 2 + {RA}·({x} − {L1})² / 2) + {C1}",
     "(((−{P1})·({x} − {L4})³ / 6 + {RA}·({x} − {L1})³ / 6) + {C1}·{x}) + {C2}"},
    {"L4 + L5 < x ≤ L1 + L2",
     "(((−{P1})·({x} − {L4})² / 2 + {RA}·({x} − {L1})² / 2) − {P2}·(({x} − {L4}) − {L5})² / 2) "
     "+ {C1}",
     "((((−{P1})·({x} − {L4})³ / 6 + {RA}·({x} − {L1})³ / 6) − {P2}·(({x} − {L4}) − {L5})³ / "
     "6) + {C1}·{x}) + {C2}"},
    {"L1 + L2 < x ≤ L4 + L5 + L6", "{P3}·((({x} − {L4}) − {L5}) − {L6})² / 2 + {C3}",
     "({P3}·((({x} − {L4}) − {L5}) − {L6})³ / 6 + {C3}·{x}) + {C4}"},
    {"L4 + L5 + L6 < x ≤ L1 + L2 + L3", "{C3}", "{C3}·{x} + {D2}"},
};

// The region bounds with their values: "1000 < 3000 ≤ 5000".
std::string bounds(const BeamModel& m, int region, double x)
{
    using report::exact_figure;
    // region must be a value beam_region returned for this model's case, since the rows hold 3 and
    // 6 entries. For example, region 2 with L1=1000, L1 + L2=3000 and x=2000 gives "1000 < 2000 ≤
    // 3000"; only region 1 opens with ≤, because it includes 0.
    const double a2 = m.L4 + m.L5, a3 = (m.L4 + m.L5) + m.L6, b = m.L1 + m.L2;
    const double uniform[][2] = {{0, m.L1}, {m.L1, b}, {b, m.Lt}};
    const double point[][2] = {{0, m.L4}, {m.L4, m.L1}, {m.L1, a2}, {a2, b}, {b, a3}, {a3, m.Lt}};
    const auto& row = m.load_case == BeamCase::Uniform ? uniform[region - 1] : point[region - 1];
    return exact_figure(row[0]) + (region == 1 ? " ≤ " : " < ") + exact_figure(x) + " ≤ " +
           exact_figure(row[1]);
}

void write_point_constants(report::StepWriter& w, const BeamModel& m)
{
    w.set("P1", m.P1, true);
    w.set("P2", m.P2, true);
    w.set("P3", m.P3, true);
    // The distances are set with the same expressions derive_point uses, and the equations below
    // repeat them as text; a change to derive_point must be made in all three places.
    w.set("d1", (m.L1 + m.L2) - m.L4, true);
    w.set("d2", ((m.L1 + m.L2) - m.L4) - m.L5, true);
    w.set("d3", (((m.L1 + m.L2) - m.L4) - m.L5) - m.L6, true);
    w.set("e1", m.L1 - m.L4, true);
    w.set("a3", (m.L4 + m.L5) + m.L6, true);
    w.note("左支座 A 在 x = L1，右支座 B 在 x = L1 + L2；p1、p2、p3 作用于 x = L4、L4 + L5、"
           "L4 + L5 + L6");
    w.equation("d1", "({L1} + {L2}) − {L4}", "mm");
    w.equation("d2", "(({L1} + {L2}) − {L4}) − {L5}", "mm");
    w.equation("d3", "((({L1} + {L2}) − {L4}) − {L5}) − {L6}", "mm");
    w.equation("e1", "{L1} − {L4}", "mm");
    w.equation("RA", "(({P1}·{d1} + {P2}·{d2}) + {P3}·{d3}) / {L2}", "N");
    w.equation("C1", "((({P1}·({d1}³ − {e1}³)) / 6 − ({RA}·{L2}³) / 6) + ({P2}·{d2}³) / 6) / {L2}",
               "N·mm²");
    w.equation("C2", "({P1}·{e1}³) / 6 − {C1}·{L1}", "N·mm³");
    w.equation("C3",
               "((({C1} − ({P1}·{d1}²) / 2) + ({RA}·{L2}²) / 2) − ({P2}·{d2}²) / 2) − "
               "({P3}·{d3}²) / 2",
               "N·mm²");
    w.equation("C4", "((−{P3})·{d3}³) / 6 − {C3}·({L1} + {L2})", "N·mm³");
    w.equation("a3", "({L4} + {L5}) + {L6}", "mm");
    w.equation("D1", "({C1}·{L4} + {C2}) − {C1}·{L4}", "N·mm³");
    w.equation("D2", "({C4} + {C3}·{a3}) − {C3}·{a3}", "N·mm³");
}

void write_uniform_constants(report::StepWriter& w)
{
    // The equations follow derive_uniform's order, with C3 before C2, because C3 depends on C1.
    w.note("左支座 A 在 x = L1，右支座 B 在 x = L1 + L2；均布载荷 q 作用于全长");
    w.equation("RA", "((0.5·{q})·(({L1} + {L2})² − {L3}²)) / {L2}", "N");
    w.equation("C1", "({q}·(({L1} + {L2})⁴ − {L1}⁴)) / (24·{L2}) − ({RA}·{L2}²) / 6", "N·mm²");
    w.equation("C3", "(({RA}·{L2}²) / 2 − ({q}·({L3}³ + ({L1} + {L2})³)) / 6) + {C1}", "N·mm²");
    w.equation("C2", "({q}·{L1}⁴) / 24 − {C1}·{L1}", "N·mm³");
    w.equation("C4", "({q}·{L3}⁴) / 24 − {C3}·({L1} + {L2})", "N·mm³");
}

void write_slope_and_deflection(report::StepWriter& w, const BeamModel& m, int region, double x)
{
    using namespace report;
    const bool point = m.load_case == BeamCase::Point;
    const Region& r = (point ? kPointRegions : kUniformRegions)[region - 1];
    w.step("计算点所在区段");
    w.note("x = " + w.figure("x") + " mm 满足 " + std::string(r.test) + "（" +
           bounds(m, region, x) + "），按第 " + std::to_string(region) + " 段公式计算");

    w.step("转角");
    // The formula text is wrapped in "( ) / {EI}", as evaluate divides region_formula's result by
    // EI; the shown text carries the window's rounded figure beside the exact one.
    w.equation("theta_rad", "(" + std::string(r.slope) + ") / {EI}", "rad");
    w.equation("theta", "({theta_rad}·180) / 3.1415926", "度").shown =
        window_text(w, kSlope) + " 度";
    w.step("挠度");
    w.equation("f", "(" + std::string(r.deflection) + ") / {EI}", "mm").shown =
        window_text(w, kDeflection) + " mm";
}

void write_conclusion(report::StepWriter& w, const BeamModel& m)
{
    using namespace report;
    ReportConclusion& c = w.conclusion();
    c.lines.push_back("x = " + w.figure("x") + " mm 处：转角 θ = " + w.figure("theta") +
                      " 度（窗口显示 " + window_text(w, kSlope) + " 度），挠度 f = " +
                      w.figure("f") + " mm（窗口显示 " + window_text(w, kDeflection) + " mm）");
    // No verdict: the summary gives the figures as the window shows them.
    w.summary().comparison = "x = " + w.figure("x") + " mm：f = " + window_text(w, kDeflection) +
                             " mm，θ = " + window_text(w, kSlope) + " 度";
    // The maximum lines appear only when both f_max and x_f_max are present.
    if (w.has("f_max") && w.has("x_f_max")) {
        const double f_max = w.value("f_max");
        w.summary().comparison += "；最大 |f| = " + report_figure(std::fabs(f_max)) +
                                  " mm（x = " + w.figure("x_f_max") + " mm）";
        c.lines.push_back("沿梁全长 " + std::to_string(kCurveSegments + 1) +
                          " 个等距点中挠度绝对值最大：f_max = " + w.figure("f_max") +
                          " mm，位于 x = " + w.figure("x_f_max") + " mm");
        // A zero f_max would make the ratio infinite, so the line is left out; for example,
        // L2=2000 and f_max=−4 give 500.
        if (f_max != 0)
            c.lines.push_back("跨度与最大挠度之比：L2 / |f_max| = " + w.figure("L2") + " / " +
                              report_figure(std::fabs(f_max)) + " = " +
                              report_figure(m.L2 / std::fabs(f_max)));
    }
}

// The drawing's black, and the curve's dark blue.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kCurve{0, 0, 160};

// The load diagram above the deflection curve, both to one length scale
// along the beam: the beam on its supports with its loads, then the curve,
// deflections magnified and upward positive, with the point calculated and
// the largest deflection.
ReportDrawing deflection_drawing(const report::StepWriter& w, const BeamModel& m, double x)
{
    using namespace report;
    // Heights are in drawing units with y growing downward: the beam line at 20, the load arrows
    // above it, the supports below it and the curve's axis at 50.
    ReportDrawing drawing;
    drawing.title = "荷载简图与挠度曲线";
    drawing.height = 76;
    drawing.scale = {0, m.Lt, 12};
    auto& parts = drawing.parts;
    const auto at = [](double along, double y, double dx = 0) {
        return DrawingPoint{along, dx, y, true};
    };
    const auto label = [&parts](DrawingPoint place, std::string text,
                                DrawingAlign align = DrawingAlign::Centre, Rgb colour = kBlack) {
        parts.push_back(DrawingLabel{place, std::move(text), align, colour});
    };
    const auto line = [&parts](std::vector<DrawingPoint> points, double width, Rgb colour = kBlack,
                               bool dashed = false) {
        parts.push_back(DrawingLine{std::move(points), {width, colour, dashed}, false});
    };
    const auto arrow = [&parts, &at](double along, double top, double tip) {
        parts.push_back(DrawingArrow{at(along, top), at(along, tip), {}});
    };
    // A support: a triangle with its apex under the beam.
    const auto triangle = [&parts, &at](double along, double apex, double base, double half,
                                        double width) {
        parts.push_back(
            DrawingLine{{at(along, apex), at(along, base, -half), at(along, base, half)},
                        {width, kBlack, false},
                        true});
    };
    // Loads are labelled as typed, in tonnes.
    const auto typed = [&w](std::string_view symbol) {
        return std::string(symbol) + " = " + exact_figure(w.typed(symbol)) + " " +
               std::string(w.check().fields[*w.check().field(symbol)].unit);
    };

    const double beam = 20;
    line({at(0, beam), at(m.Lt, beam)}, 0.7);
    const double supports[] = {m.L1, m.L1 + m.L2};
    for (std::size_t k = 0; k < 2; ++k) {
        triangle(supports[k], beam + 0.4, beam + 3.8, 2, 0.25);
        label(at(supports[k], beam + 8),
              std::string(k == 0 ? "A" : "B") + "（x = " + report_figure(supports[k], 15) + "）");
    }
    if (m.load_case != BeamCase::Point) {
        const int n = 24;
        // Twenty-five arrows, for j from 0 to 24, spread q evenly over Lt.
        for (int j = 0; j <= n; ++j)
            arrow(m.Lt * j / n, beam - 6, beam - 0.5);
        line({at(0, beam - 6), at(m.Lt, beam - 6)}, 0.25);
        label(at(m.Lt / 2, beam - 7), typed("q"));
    } else {
        const std::pair<std::string_view, double> loads[] = {
            {"p1", m.L4}, {"p2", m.L4 + m.L5}, {"p3", (m.L4 + m.L5) + m.L6}};
        for (const auto& [symbol, along] : loads) {
            // A load outside 0..Lt is still drawn where its position falls and is labelled as
            // outside the beam.
            const bool off = along < 0 || along > m.Lt;
            arrow(along, beam - 11, beam - 0.5);
            label(at(along, beam - 12), typed(symbol) + (off ? "（梁外）" : ""));
        }
    }
    label(at(0, beam + 8), "0");
    label(at(m.Lt, beam + 8), "Lt = " + report_figure(m.Lt, 15));

    // The largest sample fills 15 mm.
    const double axis = 50;
    const std::vector<double> samples = deflection_samples(m);
    double largest = 0;
    for (double f : samples)
        if (std::isfinite(f))
            largest = std::max(largest, std::fabs(f));
    // scale stays 0 when every sample is zero or non-finite, which flattens the curve onto the
    // axis; largest = 3 mm gives 5 units per mm.
    const double scale = largest > 0 ? 15 / largest : 0;
    // Non-finite samples are drawn on the axis rather than dropped, keeping one point per sample.
    const auto Y = [&](double f) { return axis - (std::isfinite(f) ? f : 0) * scale; };
    line({at(0, axis), at(m.Lt, axis)}, 0.2);
    for (double along : supports)
        triangle(along, axis, axis + 2.4, 1.4, 0.2);
    std::vector<DrawingPoint> curve;
    // The loop reads kCurveSegments + 1 samples, the count the conclusion quotes.
    for (int j = 0; j <= kCurveSegments; ++j)
        curve.push_back(at(curve_sample_position(m, j), Y(samples[j])));
    line(std::move(curve), 0.4, kCurve);

    const double f = w.value("f");
    // A dashed line drops from just under the beam to the curve at x, using the f recorded for the
    // report.
    line({at(x, beam + 9), at(x, Y(f))}, 0.2, kBlack, true);
    label(at(x, beam + 13, 1), "计算点 x = " + report_figure(x, 15) + " mm", DrawingAlign::Left);
    // The scale > 0 test keeps the ring off a flat curve.
    if (w.has("f_max") && w.has("x_f_max") && scale > 0) {
        const double x_max = w.value("x_f_max"), f_max = w.value("f_max");
        const Rgb red = rgb(Colour::Red);
        parts.push_back(DrawingRing{at(x_max, Y(f_max)), 1.2, {0.3, red, false}});
        // A negative f_max lies below the axis, so its label goes 6 units under the ring;
        // otherwise it goes 2 units above.
        label(at(x_max, f_max < 0 ? Y(f_max) + 6 : Y(f_max) - 2),
              "最大挠度 f_max = " + report_figure(f_max) + " mm（x = " + report_figure(x_max) +
                  " mm）",
              DrawingAlign::Centre, red);
    }
    label(DrawingPoint{0.5, 0, drawing.height, false}, "挠度曲线（挠度放大绘制，向上为正）");
    return drawing;
}

void write_report(report::StepWriter& w, Report& report)
{
    // The model is rebuilt from the report's input at Result depth; with no model standing, the
    // report gets no steps from here.
    const BeamResult beam = compute_beam_deflection(w.input(), Depth::Result);
    if (!beam.model)
        return;
    const BeamModel& m = *beam.model;

    w.step("抗弯刚度");
    w.equation("EI", "{E}·{I}", "N·mm²");
    w.step("梁长");
    w.equation("Lt", "({L1} + {L2}) + {L3}", "mm");

    w.step("支座反力与积分常数");
    if (m.load_case == BeamCase::Point)
        write_point_constants(w, m);
    else
        write_uniform_constants(w);

    const double x = w.value("x");
    const std::optional<int> region = beam_region(m, x);
    // With x off the beam or no recorded f, the report ends after the constants.
    if (!region || !w.has("f"))
        return;
    write_slope_and_deflection(w, m, *region, x);
    write_conclusion(w, m);
    // The drawing comes last; it reads f, and f_max and x_f_max when present, from w.
    report.drawing = deflection_drawing(w, m, x);
}

} // namespace

void add_beam_sheet(const BeamModel& m, Outcome& out)
{
    // The first of equal magnitudes. Magnitudes equal in exact arithmetic
    // (the ends of a symmetric beam) come out a few units in the last place
    // apart, differently with each C library: within 16 of those they count
    // as equal, so that every build names the same place. Neighbouring
    // samples near a true largest differ by far more.
    const std::vector<double> samples = deflection_samples(m);
    // For example, with 5.0 mm the largest so far, a later sample must exceed 5.0·(1 + 16ε) in
    // magnitude to take over, so equal ends keep the first index.
    const double tie = 1 + 16 * std::numeric_limits<double>::epsilon();
    int largest = -1;
    for (int j = 0; j < static_cast<int>(samples.size()); ++j)
        if (std::isfinite(samples[j]) &&
            (largest < 0 || std::fabs(samples[j]) > std::fabs(samples[largest]) * tie))
            largest = j;
    // largest stays −1 only when no sample is finite, and then neither quantity is added.
    if (largest >= 0) {
        out.extra.push_back({"f_max", samples[largest], "mm"});
        out.extra.push_back({"x_f_max", curve_sample_position(m, largest), "mm"});
    }

    // The region formulas assume p1 on the left overhang, p2 in the span and
    // p3 on the right overhang; nothing stops other positions.
    if (m.load_case == BeamCase::Point) {
        const double a2 = m.L4 + m.L5;
        const double a3 = a2 + m.L6;
        const double b = m.L1 + m.L2;
        // These are the same five comparisons advise makes field by field, given here as one
        // warning for the sheet; a3 = Lt, with p3 at the very end, warns.
        if (!(m.L4 < m.L1 && m.L1 < a2 && a2 < b && b < a3 && a3 < m.Lt))
            out.warning = "警告：集中载荷位置不满足 L4 < L1 < L4 + L5 < L1 + L2 < L4 + L5 + L6 < "
                          "L1 + L2 + L3，公式不描述实际的梁。";
    }
}

const Check& beam_check() { return kBeam; }

BeamResult compute_beam_deflection(const CheckInput& input, Depth depth)
{
    std::vector<std::string_view> texts(input.texts.begin(), input.texts.end());
    // Fields the input leaves out stand at their defaults, as in Check::run.
    for (std::size_t i = texts.size(); i < kBeam.fields.size(); ++i)
        texts.push_back(kBeam.fields[i].default_text);
    BeamResult out;
    Inputs in(kBeam, texts, input.choices, depth, out.check);
    out.check.start(depth);
    // validate runs first and compute runs only if it passes; note_partly_read runs either way.
    out.computed = in.validate() && compute(in, out.check, out.model);
    in.note_partly_read();
    return out;
}

} // namespace varnock
