#include "core/spreader.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/check_table.h"
#include "core/power.h"

namespace varnock {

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

constexpr std::string_view kMaterials[] = {"Q235"};

template <class Text>
constexpr FieldRow<SpreaderRecord<Text>> kFields[] = {
    // Only Q235 is rated: the box is shown, never read.
    {{.object = "Combo1",
      .caption = "吊梁材质：",
      .default_text = "Q235",
      .reading = Reading::Unused,
      .items = kMaterials}},
    {{.object = "Text2",
      .caption = "安全系数K：",
      .label = "2.5～3",
      .default_text = "2.5",
      .option = "safety-factor",
      .symbol = "K",
      .reading = Reading::Leading},
     &SpreaderRecord<Text>::safety},
    {{.object = "Text3",
      .caption = "下吊耳间距L：",
      .label = "mm",
      .option = "lower-spacing",
      .symbol = "L",
      .unit = "mm",
      .test = Test::Positive,
      .reading = Reading::Leading},
     &SpreaderRecord<Text>::lower_spacing},
    {{.object = "Text4",
      .caption = "钢丝绳长度L1：",
      .label = "mm",
      .option = "rope-length",
      .symbol = "L1",
      .unit = "mm",
      .test = Test::Positive,
      .reading = Reading::Leading},
     &SpreaderRecord<Text>::rope_length},
    {{.object = "Text5",
      .caption = "上吊耳间距L2：",
      .label = "mm",
      .option = "upper-spacing",
      .symbol = "L2",
      .unit = "mm",
      .test = Test::Positive,
      .reading = Reading::Leading},
     &SpreaderRecord<Text>::upper_spacing},
    {{.object = "Text7",
      .caption = "上吊耳倾斜尺寸h1:",
      .label = "mm",
      .option = "h1",
      .symbol = "h1",
      .unit = "mm",
      .test = Test::Positive,
      .reading = Reading::Unused},
     &SpreaderRecord<Text>::h1},
    {{.object = "Text8",
      .caption = "上吊耳倾斜尺寸h2:",
      .label = "mm",
      .default_text = "0",
      .option = "h2",
      .symbol = "h2",
      .unit = "mm",
      .test = Test::NotEmpty,
      .reading = Reading::Leading},
     &SpreaderRecord<Text>::h2},
    {{.object = "Text9",
      .caption = "吊梁外径D：",
      .label = "mm",
      .option = "diameter",
      .symbol = "D",
      .unit = "mm",
      .test = Test::Positive,
      .reading = Reading::Leading},
     &SpreaderRecord<Text>::diameter},
    {{.object = "Text10",
      .caption = "吊梁臂厚b：",
      .label = "mm",
      .option = "wall",
      .symbol = "b",
      .unit = "mm",
      .test = Test::Positive,
      .reading = Reading::Leading},
     &SpreaderRecord<Text>::wall},
    {{.object = "Text11",
      .caption = "承   载P：",
      .label = "T",
      .option = "load",
      .symbol = "P",
      .unit = "T",
      .reading = Reading::Leading},
     &SpreaderRecord<Text>::load},
};

constexpr BoxSpec kBoxes[] = {{"Text1", "强度校核结果：", ""}};

FieldOf<SpreaderView> object(FieldText SpreaderView::*member)
{
    return {kFields<FieldText>, member};
}

// A figure as the verdict shows it; nullopt when it is not finite, so that no
// "Inf" ever reaches the window.
std::optional<std::string> shown(double value, int places)
{
    double rounded = round_half_even(value, places);
    if (!std::isfinite(rounded))
        return std::nullopt;
    return number_text(rounded);
}

} // namespace

template <class T> SpreaderRecord<T>::SpreaderRecord()
{
    fill_defaults<SpreaderRecord>(kFields<T>, *this);
}
template struct SpreaderRecord<std::string>;
template struct SpreaderRecord<FieldText>;

namespace {

// The calculation, into a result made ready for it (a batch's, reused from
// case to case).
CheckResult&& spreader_into(const SpreaderView& in, Depth depth, CheckResult& r)
{
    r.start(depth);
    auto fail = [&r]() -> CheckResult&& { return r.fail(invalid_input_error(), {}); };

    const double L = leading_value(in.lower_spacing);
    const double L1 = leading_value(in.rope_length);
    const double L2 = leading_value(in.upper_spacing);
    const double D = leading_value(in.diameter);
    const double b = leading_value(in.wall);

    // All seven tests, then one decision.
    Tests tests;
    tests.require(L > 0, object(&SpreaderView::lower_spacing));
    tests.require(L1 > 0, object(&SpreaderView::rope_length));
    tests.require(L2 > 0, object(&SpreaderView::upper_spacing));
    tests.require(leading_value(in.h1) > 0, object(&SpreaderView::h1));
    tests.require(D > 0, object(&SpreaderView::diameter));
    tests.require(b > 0, object(&SpreaderView::wall));
    tests.require(!in.h2.empty(), object(&SpreaderView::h2));
    if (tests.failed())
        return r.fail(invalid_input_error(), tests.field());
    r.inputs_read = true;

    const double K = leading_value(in.safety);
    const double h2 = leading_value(in.h2);
    const double P = leading_value(in.load);
    // An infinite value ('1e400') is no dimension or load to compute with.
    const std::pair<double, FieldText SpreaderView::*> values[] = {
        {K, &SpreaderView::safety},       {L, &SpreaderView::lower_spacing},
        {L1, &SpreaderView::rope_length}, {L2, &SpreaderView::upper_spacing},
        {h2, &SpreaderView::h2},          {D, &SpreaderView::diameter},
        {b, &SpreaderView::wall},         {P, &SpreaderView::load}};
    for (const auto& [value, member] : values)
        if (!std::isfinite(value))
            return r.fail(invalid_input_error(), object(member));

    // A safety factor of 0 would make every stress allowable.
    const double allowable = 235 / K;
    if (!record(r, "allowable", allowable, "MPa"))
        return fail();

    const double d = D - 2 * b;
    if (!record(r, "d", d, "mm"))
        return fail();

    // Divisor 8, not 16: the beam has always been rated with this radius.
    const double i = std::sqrt((D * D + d * d) / 8);
    if (!record(r, "i", i, "mm"))
        return fail();
    const double lambda = L2 / i;
    if (!record(r, "lambda", lambda, ""))
        return fail();

    // Rope angle: between L1 and s in the triangle L1, s, L2.
    const double s = L2 - h2;
    if (!record(r, "s", s, "mm"))
        return fail();
    const double c = (L1 * L1 + s * s - L2 * L2) / (2 * L1 * s);
    if (!record(r, "c", c, ""))
        return fail();
    // |c| = 1 is a flat triangle: no angle to squeeze the beam with (and
    // tan(pi) is not quite 0, so it would slip through as a number).
    if (!(std::fabs(c) < 1))
        return fail();
    const double alpha = std::acos(c);
    if (!record(r, "alpha", alpha, "rad"))
        return fail();

    const double I = 3.1415926 * (whole_power<4>(D) - whole_power<4>(d)) / 64;
    if (!record(r, "I", I, "mm^4"))
        return fail();
    // A wall of D or more leaves no section (or a negative one).
    if (!(I > 0))
        return fail();
    const double W = 1e-9 * I / (D / 2);
    if (!record(r, "W", W, "m^3"))
        return fail();

    double sigma_M = 0;
    if (L != L2) {
        const double M = P * 9.8 * 0.5 * std::fabs(L - L2);
        if (!record(r, "M", M, "kN*mm"))
            return fail();
        sigma_M = 1e-6 * M / W;
    }
    if (!record(r, "sigma_M", sigma_M, "MPa"))
        return fail();

    // Twice the 9800 N of a tonne: the rating has always carried this factor.
    const double N = 19600 * P / std::tan(alpha);
    if (!record(r, "N", N, "N"))
        return fail();

    const double A = 3.1415926 * (D * D - d * d) * 1e-6 / 4;
    if (!record(r, "A", A, "m^2"))
        return fail();
    if (!(A > 0))
        return fail();

    double sigma_N = 0;
    if (lambda <= 120) {
        const double phi = stability_coefficient(lambda);
        if (!record(r, "phi", phi, ""))
            return fail();
        sigma_N = 1e-6 * N / (phi * A);
    }
    if (!record(r, "sigma_N", sigma_N, "MPa"))
        return fail();

    // The larger stress governs; the two are not added.
    double sigma = sigma_M;
    if (sigma_M < sigma_N)
        sigma = sigma_N;
    if (!record(r, "sigma", sigma, "MPa"))
        return fail();

    if (sigma <= allowable && lambda <= 120) {
        // 210, not 235: the actual factor is rated against a lower stress.
        const std::optional<std::string> factor = shown(210 / sigma, 1);
        // A beam without stress has no finite factor to show.
        if (!factor)
            return fail();
        r.write("Text1", {"吊梁强度合格  吊梁实际安全系数K=", *factor}, Colour::Blue);
        r.verdict = Verdict::Passed;
    } else {
        const std::optional<std::string> stress = shown(sigma, 2);
        const std::optional<std::string> slenderness = shown(lambda, 2);
        if (!stress || !slenderness)
            return fail();
        r.write("Text1", {"吊梁强度不合格！吊梁实际应力σ=", *stress, "  吊梁刚度λ=", *slenderness},
                Colour::Red);
        r.verdict = Verdict::Failed;
    }
    return std::move(r);
}

} // namespace

CheckResult check_spreader_beam(const SpreaderView& in, Depth depth)
{
    CheckResult r;
    return spreader_into(in, depth, r);
}

namespace {

constexpr CheckTable<SpreaderRecord> kTable{
    .name = "spreader",
    .title = "吊梁强度校核",
    .report_title = "吊梁强度校核计算书",
    .choices = {},
    .view_choices = {},
    .fields = kFields<std::string>,
    .view_fields = kFields<FieldText>,
    .boxes = kBoxes,
    .run =
        [](const SpreaderView& in, Depth depth) {
            return Outcome{check_spreader_beam(in, depth), {}, {}};
        },
    .run_case = [](const SpreaderView& in, CheckResult& r) { spreader_into(in, Depth::Result, r); },
};

} // namespace

CheckResult check_spreader_beam(const SpreaderInput& in)
{
    return check_spreader_beam(kTable.view(in));
}

const Check& spreader_check()
{
    static const Check check = kTable.check();
    return check;
}

} // namespace varnock
