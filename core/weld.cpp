#include "core/weld.h"

#include <cmath>
#include <optional>

#include "core/check_table.h"

namespace varnock {

namespace {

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

template <class Text>
constexpr ChoiceRow<WeldRecord<Text>> kChoices[] = {
    {{"position", "安装位置", kPositions},
     [](const WeldRecord<Text>& in) { return static_cast<int>(in.position); },
     [](WeldRecord<Text>& in, int i) { in.position = static_cast<WeldPosition>(i); }},
    {{"form", "坡口形式", kForms},
     [](const WeldRecord<Text>& in) { return static_cast<int>(in.form); },
     [](WeldRecord<Text>& in, int i) { in.form = static_cast<WeldForm>(i); }},
};

constexpr int kPosition = 0, kForm = 1;
constexpr unsigned kUpright = 1u << static_cast<int>(WeldPosition::Upright);
constexpr unsigned kCjp = 1u << static_cast<int>(WeldForm::Cjp);
constexpr unsigned kFillet = 1u << static_cast<int>(WeldForm::Fillet);

template <class Text>
constexpr FieldRow<WeldRecord<Text>> kFields[] = {
    {{.object = "Text2",
      .caption = "吊耳吊重P：",
      .label = "T",
      .option = "load",
      .symbol = "P",
      .unit = "T",
      .test = Test::Positive},
     &WeldRecord<Text>::load},
    {{.object = "Text1",
      .caption = "母材的抗拉强度σb：",
      .label = "Mpa",
      .default_text = "375",
      .option = "tensile-strength",
      .symbol = "σb",
      .unit = "MPa",
      .test = Test::Positive},
     &WeldRecord<Text>::strength},
    {{.object = "Text3",
      .caption = "焊缝长度L：",
      .label = "mm",
      .option = "length",
      .symbol = "L",
      .unit = "mm",
      .test = Test::Positive},
     &WeldRecord<Text>::length},
    {{.object = "Text7",
      .caption = "吊耳中心距侧板距离b：",
      .label = "mm",
      .option = "offset",
      .symbol = "b",
      .unit = "mm",
      .test = Test::Positive,
      .use = {kPosition, kUpright}},
     &WeldRecord<Text>::offset},
    {{.object = "Text4",
      .caption = "吊耳主板厚度d：",
      .label = "mm",
      .option = "plate-thickness",
      .symbol = "d",
      .unit = "mm",
      .test = Test::Positive,
      .use = {kForm, kCjp}},
     &WeldRecord<Text>::plate},
    {{.object = "Text5",
      .caption = "焊角尺寸K：",
      .label = "mm",
      .option = "leg",
      .symbol = "K",
      .unit = "mm",
      .test = Test::Positive,
      .use = {kForm, kFillet}},
     &WeldRecord<Text>::leg},
};

// The result box sits in a frame with no label of its own; the frame's
// caption stands for it, with the colon the other captions have.
constexpr BoxSpec kBoxes[] = {{"Text6", "强度校核结果：", ""}};

FieldOf<WeldView> object(FieldText WeldView::*member) { return {kFields<FieldText>, member}; }

// Beyond 2^52 every double is whole, so rounding to 2 places changes nothing;
// leaving such values alone keeps value * 100 from overflowing.
double round_two_places(double value)
{
    if (std::fabs(value) >= 4503599627370496.0)
        return value;
    return round_half_even(value, 2);
}

} // namespace

template <class T> WeldRecord<T>::WeldRecord() { fill_defaults<WeldRecord>(kFields<T>, *this); }
template struct WeldRecord<std::string>;
template struct WeldRecord<FieldText>;

WeldForm effective_weld_form(WeldPosition position, WeldForm form)
{
    return position == WeldPosition::Lapped ? WeldForm::Fillet : form;
}

namespace {

// The calculation, into a result made ready for it (a batch's, reused from
// case to case).
CheckResult&& weld_into(const WeldView& in, Depth depth, CheckResult& r)
{
    r.start(depth);
    auto fail = [&r](FieldText WeldView::*member) -> CheckResult&& {
        return r.fail(invalid_input_error(), object(member));
    };
    auto fail_step = [&r]() -> CheckResult&& { return r.fail(invalid_input_error(), {}); };
    const WeldForm form = effective_weld_form(in.position, in.form);
    const bool upright = in.position == WeldPosition::Upright;
    const bool cjp = form == WeldForm::Cjp;

    // The tests take the leading values, the formulas the strict ones; both
    // are read at once, which has no side effect.
    const FieldValue strength = field_value(in.strength), load = field_value(in.load),
                     length = field_value(in.length);

    // Test 1: the three fields every case uses, tested together.
    Tests tests;
    tests.require(strength.leading > 0, object(&WeldView::strength));
    tests.require(load.leading > 0, object(&WeldView::load));
    tests.require(length.leading > 0, object(&WeldView::length));
    if (tests.failed())
        return r.fail(invalid_input_error(), tests.field());

    // σb is taken when the allowable stresses are formed, before tests 2 to 4.
    const std::optional<double> sigma_b = strength.strict;
    if (!sigma_b)
        return fail(&WeldView::strength);
    const double allowable_plate = 0.6 * *sigma_b;
    const double allowable_lapped = 0.18 * *sigma_b;

    if (upright && !(leading_value(in.offset) > 0))
        return fail(&WeldView::offset);
    if (cjp && !(leading_value(in.plate) > 0))
        return fail(&WeldView::plate);
    if (!cjp && !(leading_value(in.leg) > 0))
        return fail(&WeldView::leg);
    r.inputs_read = true;

    // Only the fields of the chosen case are converted.
    const std::optional<double> P = load.strict;
    if (!P)
        return fail(&WeldView::load);
    const std::optional<double> L = length.strict;
    if (!L)
        return fail(&WeldView::length);
    std::optional<double> d, K, b;
    if (cjp) {
        d = field_number(in.plate);
        if (!d)
            return fail(&WeldView::plate);
    } else {
        K = field_number(in.leg);
        if (!K)
            return fail(&WeldView::leg);
    }
    if (upright) {
        b = field_number(in.offset);
        if (!b)
            return fail(&WeldView::offset);
    }

    const double allowable =
        in.position == WeldPosition::Lapped ? allowable_lapped : allowable_plate;
    if (!record(r, "allowable", allowable, "MPa"))
        return fail_step();
    const double F = kNewtonsPerTonne * *P;
    if (!record(r, "F", F, "N"))
        return fail_step();

    // Every intermediate step must stay finite: an overflowing denominator
    // would otherwise pass as a zero stress.
    bool finite = true;
    auto step = [&finite](double value) {
        finite = finite && std::isfinite(value);
        return value;
    };

    double stress = 0;
    if (!upright) {
        double area;
        if (cjp)
            area = step(*d * *L);
        else if (in.position == WeldPosition::OnPlate)
            area = step(2 * 0.707 * *K * *L); // two fillets
        else
            area = step(0.707 * *K * *L); // one lapped fillet
        stress = F / area;
    } else {
        const double L2 = step(*L * *L);
        double sigma_m, tau;
        if (cjp) {
            sigma_m = step(6 * F * *b) / step(*d * L2);
            tau = step(3 * F) / step(2 * *d * *L);
        } else {
            sigma_m = step(6 * F * *b) / step(1.414 * *K * L2);
            tau = step(3 * F) / step(2.828 * *K * *L);
        }
        if (!record(r, "sigma_M", sigma_m, "MPa") || !record(r, "tau", tau, "MPa"))
            return fail_step();
        stress = std::sqrt(step(step(sigma_m * sigma_m) + step(3 * step(tau * tau))));
    }
    if (!record(r, "stress", stress, "MPa") || !finite)
        return fail_step();

    if (stress - allowable <= 0) {
        const double sf = allowable / stress;
        if (!record(r, "SF", sf, ""))
            return fail_step();
        r.write("Text6", {"吊耳焊缝强度合格；安全系数为：K=", number_text(round_two_places(sf))},
                Colour::Blue);
        r.verdict = Verdict::Passed;
    } else {
        r.write("Text6", {"吊耳焊缝强度不合格"}, Colour::Red);
        r.verdict = Verdict::Failed;
    }
    return std::move(r);
}

} // namespace

CheckResult check_lug_weld(const WeldView& in, Depth depth)
{
    CheckResult r;
    return weld_into(in, depth, r);
}

namespace {

constexpr CheckTable<WeldRecord> kTable{
    .name = "weld",
    .title = "吊耳焊缝强度计算",
    .report_title = "吊耳焊缝强度计算书",
    .choices = kChoices<std::string>,
    .view_choices = kChoices<FieldText>,
    .fields = kFields<std::string>,
    .view_fields = kFields<FieldText>,
    .boxes = kBoxes,
    .run =
        [](const WeldView& in, Depth depth) {
            return Outcome{check_lug_weld(in, depth), {}, {}};
        },
    .run_case = [](const WeldView& in, CheckResult& r) { weld_into(in, Depth::Result, r); },
    .settle =
        [](std::vector<int>& choices) {
            if (choices[kPosition] == static_cast<int>(WeldPosition::Lapped))
                choices[kForm] = static_cast<int>(WeldForm::Fillet);
        },
};

} // namespace

CheckResult check_lug_weld(const WeldInput& in) { return check_lug_weld(kTable.view(in)); }

const Check& weld_check()
{
    static const Check check = kTable.check();
    return check;
}

} // namespace varnock
