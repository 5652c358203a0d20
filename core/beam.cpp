#include "core/beam.h"

#include <cmath>
#include <limits>

#include "core/beam_curve.h"
#include "core/check_table.h"
#include "core/power.h"

namespace varnock {

namespace {

constexpr ChoiceItem kCases[] = {
    {"uniform", "Option1", "均布置载荷"},
    {"point", "Option2", "集中载荷"},
};

template <class Text>
constexpr ChoiceRow<BeamRecord<Text>> kChoices[] = {
    {{"case", "承载方式", kCases},
     [](const BeamRecord<Text>& in) { return static_cast<int>(in.load_case); },
     [](BeamRecord<Text>& in, int i) { in.load_case = static_cast<BeamCase>(i); }},
};

constexpr Use kUniform{0, 1u << static_cast<int>(BeamCase::Uniform)};
constexpr Use kPoint{0, 1u << static_cast<int>(BeamCase::Point)};

// A length of the beam: its caption, object, option and symbol differ.
constexpr FieldSpec length(std::string_view object, std::string_view caption,
                           std::string_view option, Use use = {})
{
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

template <class Text>
constexpr FieldRow<BeamRecord<Text>> kFields[] = {
    {{.object = "Text1",
      .caption = "弹性模量E：",
      .label = "GPa",
      .option = "E",
      .symbol = "E",
      .unit = "GPa",
      .test = Test::Positive,
      .reading = Reading::Leading,
      .scale = 1000,
      .scaled_unit = "N/mm²"},
     &BeamRecord<Text>::E},
    {{.object = "Text2",
      .caption = "惯性矩I：",
      .label = "mm^4",
      .option = "I",
      .symbol = "I",
      .unit = "mm⁴",
      .test = Test::Positive,
      .reading = Reading::Leading},
     &BeamRecord<Text>::I},
    {length("Text4", "尺寸L1：", "L1"), &BeamRecord<Text>::L1},
    {length("Text5", "尺寸L2：", "L2"), &BeamRecord<Text>::L2},
    {length("Text6", "尺寸L3：", "L3"), &BeamRecord<Text>::L3},
    {{.object = "Text3",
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
     &BeamRecord<Text>::q},
    {length("Text7", "尺寸L4：", "L4", kPoint), &BeamRecord<Text>::L4},
    {length("Text8", "尺寸L5：", "L5", kPoint), &BeamRecord<Text>::L5},
    {length("Text9", "尺寸L6：", "L6", kPoint), &BeamRecord<Text>::L6},
    {load("Text11", "集中载荷p1:", "p1"), &BeamRecord<Text>::p1},
    {load("Text10", "集中载荷p2:", "p2"), &BeamRecord<Text>::p2},
    {load("Text12", "集中载荷p3:", "p3"), &BeamRecord<Text>::p3},
    {{.object = "Text13",
      .caption = "计算点位置x:",
      .label = "mm",
      .option = "x",
      .symbol = "x",
      .unit = "mm",
      .test = Test::NotEmpty,
      .reading = Reading::Leading},
     &BeamRecord<Text>::x},
};

constexpr BoxSpec kBoxes[] = {
    {"Text15", "x点转角值θ:", "度"},
    {"Text14", "x点挠度值f:", "mm"},
};

FieldOf<BeamView> object(FieldText BeamView::*member) { return {kFields<FieldText>, member}; }

// Whole-number powers are taken of the double value, negative bases included.
double p2(double v) { return whole_power<2>(v); }
double p3(double v) { return whole_power<3>(v); }
double p4(double v) { return whole_power<4>(v); }

void derive_uniform(BeamModel& m)
{
    const double q = m.q;
    m.RA = ((0.5 * q) * (p2(m.L1 + m.L2) - p2(m.L3))) / m.L2;
    m.C1 = (q * (p4(m.L1 + m.L2) - p4(m.L1))) / (24 * m.L2) - (m.RA * p2(m.L2)) / 6;
    m.C3 = ((m.RA * p2(m.L2)) / 2 - (q * (p3(m.L3) + p3(m.L1 + m.L2))) / 6) + m.C1;
    m.C2 = (q * p4(m.L1)) / 24 - m.C1 * m.L1;
    m.C4 = (q * p4(m.L3)) / 24 - m.C3 * (m.L1 + m.L2);
    m.D1 = 0;
    m.D2 = 0;
}

void derive_point(BeamModel& m)
{
    const double d1 = (m.L1 + m.L2) - m.L4;
    const double d2 = ((m.L1 + m.L2) - m.L4) - m.L5;
    const double d3 = (((m.L1 + m.L2) - m.L4) - m.L5) - m.L6;
    const double e1 = m.L1 - m.L4;
    const double a3 = (m.L4 + m.L5) + m.L6;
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
    if (m.load_case == BeamCase::Uniform) {
        const double q = m.q;
        switch (region) {
        case 1:
            return slope ? ((-q) * p3(x)) / 6 + m.C1 : (((-q) * p4(x)) / 24 + m.C1 * x) + m.C2;
        case 2:
            return slope ? (((-q) * p3(x)) / 6 + (m.RA * p2(x - m.L1)) / 2) + m.C1
                         : ((((-q) * p4(x)) / 24 + (m.RA * p3(x - m.L1)) / 6) + m.C1 * x) + m.C2;
        default: {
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
        return slope ? (m.P3 * p2(r)) / 2 + m.C3 : ((m.P3 * p3(r)) / 6 + m.C3 * x) + m.C4;
    }
    default:
        return slope ? m.C3 : m.C3 * x + m.D2;
    }
}

double evaluate(const BeamModel& m, double x, bool slope)
{
    const std::optional<int> region = beam_region(m, x);
    if (!region)
        return std::numeric_limits<double>::quiet_NaN();
    return region_formula(m, *region, x, slope) / m.EI;
}

} // namespace

void derive_beam_constants(BeamModel& m)
{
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

double beam_degrees(double radians) { return (radians * 180) / 3.1415926; }

template <class T> BeamRecord<T>::BeamRecord() { fill_defaults<BeamRecord>(kFields<T>, *this); }
template struct BeamRecord<std::string>;
template struct BeamRecord<FieldText>;

namespace {

// The calculation, into a result made ready for it (a batch's, reused from
// case to case), and the model, once it stands, into *model when asked for;
// true when both result boxes were written.
bool beam_into(const BeamView& in, Depth depth, CheckResult& r, std::optional<BeamModel>* model)
{
    r.start(depth);
    auto fail = [&](InputError error, std::string_view field = {}) {
        r.fail(std::move(error), field);
        return false;
    };
    const bool point = in.load_case == BeamCase::Point;

    // Every field is read by its leading value, once; reading has no side
    // effect, so it may come before the tests.
    using Field = FieldText BeamView::*;
    struct Read {
        Field field;
        double value;
    };
    const Read E{&BeamView::E, leading_value(in.E)}, I{&BeamView::I, leading_value(in.I)},
        L1{&BeamView::L1, leading_value(in.L1)}, L2{&BeamView::L2, leading_value(in.L2)},
        L3{&BeamView::L3, leading_value(in.L3)}, q{&BeamView::q, leading_value(in.q)},
        L4{&BeamView::L4, leading_value(in.L4)}, L5{&BeamView::L5, leading_value(in.L5)},
        L6{&BeamView::L6, leading_value(in.L6)}, p1{&BeamView::p1, leading_value(in.p1)},
        p2{&BeamView::p2, leading_value(in.p2)}, p3{&BeamView::p3, leading_value(in.p3)};
    const Read span[] = {E, I, L1, L2, L3};
    const Read point_loads[] = {L4, L5, L6, p1, p2, p3};

    Tests tests;
    for (const Read& f : span)
        tests.require(f.value > 0, object(f.field));
    if (tests.failed())
        return fail(invalid_input_error(), tests.field());
    if (!point && !(q.value > 0))
        return fail(invalid_input_error(), object(q.field));
    if (point) {
        // A load may be zero (or any text counting as 0), but not left empty.
        for (const Read& f : {L4, L5, L6})
            tests.require(f.value > 0, object(f.field));
        for (const Read& f : {p1, p2, p3})
            tests.require(!(in.*f.field).empty(), object(f.field));
        if (tests.failed())
            return fail(invalid_input_error(), tests.field());
    }
    r.inputs_read = true;

    // Every field is converted, those of the other case too; they stay unused,
    // so only those of the chosen case must have a finite value.
    for (const Read& f : span)
        if (!std::isfinite(f.value))
            return fail(invalid_input_error(), object(f.field));
    if (point) {
        for (const Read& f : point_loads)
            if (!std::isfinite(f.value))
                return fail(invalid_input_error(), object(f.field));
    } else if (!std::isfinite(q.value)) {
        return fail(invalid_input_error(), object(q.field));
    }

    BeamModel m;
    m.load_case = in.load_case;
    const double E_mpa = E.value * 1000;
    m.EI = E_mpa * I.value;
    m.L1 = L1.value;
    m.L2 = L2.value;
    m.L3 = L3.value;
    m.q = q.value * 9800;
    m.L4 = L4.value;
    m.L5 = L5.value;
    m.L6 = L6.value;
    m.P1 = p1.value * 9800;
    m.P2 = p2.value * 9800;
    m.P3 = p3.value * 9800;
    derive_beam_constants(m);

    bool finite = record(r, "E", E_mpa, "N/mm2");
    finite = record(r, "I", I.value, "mm4") && finite;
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
    if (!finite)
        return fail(invalid_input_error());
    if (model)
        *model = m;

    // x is looked at only now that the model stands.
    if (in.x.empty())
        return fail({"请输入计算点位置参数x!", std::nullopt}, object(&BeamView::x));
    const double x = leading_value(in.x);
    if (!std::isfinite(x))
        return fail(invalid_input_error(), object(&BeamView::x));
    if (!beam_region(m, x))
        return fail({"计算点位置不在吊梁范围", "内，请重新输入参数！"}, object(&BeamView::x));
    record(r, "x", x, "mm");

    const double theta_rad = beam_slope(m, x);
    const double theta = beam_degrees(theta_rad);
    record(r, "theta_rad", theta_rad, "rad");
    if (!record(r, "theta", theta, "deg"))
        return fail(invalid_input_error());
    r.write_text("Text15", number_text(round_half_even(theta, 2)));

    const double f = beam_deflection(m, x);
    if (!record(r, "f", f, "mm"))
        return fail(invalid_input_error());
    r.write_text("Text14", number_text(round_half_even(f, 1)));
    return true;
}

} // namespace

BeamResult compute_beam_deflection(const BeamView& in, Depth depth)
{
    BeamResult out;
    out.computed = beam_into(in, depth, out.check, &out.model);
    return out;
}

void add_beam_sheet(const BeamModel& m, Outcome& out)
{
    // The first of equal magnitudes.
    const std::vector<double> samples = deflection_samples(m);
    int largest = -1;
    for (int j = 0; j < static_cast<int>(samples.size()); ++j)
        if (std::isfinite(samples[j]) &&
            (largest < 0 || std::fabs(samples[j]) > std::fabs(samples[largest])))
            largest = j;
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
        if (!(m.L4 < m.L1 && m.L1 < a2 && a2 < b && b < a3 && a3 < m.Lt))
            out.warning = "警告：集中载荷位置不满足 L4 < L1 < L4 + L5 < L1 + L2 < L4 + L5 + L6 < "
                          "L1 + L2 + L3，公式不描述实际的梁。";
    }
}

namespace {

constexpr CheckTable<BeamRecord> kTable{
    .name = "beam",
    .title = "典型简支梁挠度",
    .report_title = "典型简支梁挠度计算书",
    .choices = kChoices<std::string>,
    .view_choices = kChoices<FieldText>,
    .fields = kFields<std::string>,
    .view_fields = kFields<FieldText>,
    .boxes = kBoxes,
    .run =
        [](const BeamView& in, Depth depth) {
            BeamResult beam = compute_beam_deflection(in, depth);
            Outcome out{std::move(beam.check), {}, {}};
            if (depth == Depth::Sheet && beam.model)
                add_beam_sheet(*beam.model, out);
            return out;
        },
    .run_case = [](const BeamView& in,
                   CheckResult& r) { beam_into(in, Depth::Result, r, nullptr); },
};

} // namespace

BeamResult compute_beam_deflection(const BeamInput& in)
{
    return compute_beam_deflection(kTable.view(in));
}

const Check& beam_check()
{
    static const Check check = kTable.check();
    return check;
}

BeamInput beam_record(const CheckInput& input) { return kTable.record(input); }

} // namespace varnock
