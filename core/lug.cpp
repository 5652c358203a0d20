#include "core/lug.h"

#include <limits>
#include <optional>
#include <span>

#include "core/check_table.h"

namespace varnock {

namespace {

constexpr std::string_view kGrades[] = {"Q235", "Q345"};

template <class Text>
constexpr FieldRow<LugRecord<Text>> kFields[] = {
    {{.object = "Combo1",
      .caption = "材      质：",
      .default_text = "Q235",
      .option = "grade",
      .reading = Reading::Text,
      .items = kGrades},
     &LugRecord<Text>::grade},
    {{.object = "Text2",
      .caption = "安全系数：",
      .label = "2.5～3",
      .default_text = "2.5",
      .option = "safety-factor",
      .symbol = "K",
      .test = Test::Positive},
     &LugRecord<Text>::safety},
    {{.object = "Text3",
      .caption = "不均匀受力系数：",
      .label = "1.5～2",
      .default_text = "1.5",
      .option = "uneven-factor",
      .symbol = "K1",
      .test = Test::Positive},
     &LugRecord<Text>::uneven},
    {{.object = "Text6",
      .caption = "吊耳主板半径：",
      .label = "mm",
      .option = "radius",
      .symbol = "R",
      .unit = "mm",
      .test = Test::Positive},
     &LugRecord<Text>::radius},
    {{.object = "Text7",
      .caption = "主板厚度：",
      .label = "mm",
      .option = "thickness",
      .symbol = "t",
      .unit = "mm",
      .test = Test::Positive},
     &LugRecord<Text>::thickness},
    {{.object = "Text4",
      .caption = "重镑板直径：",
      .label = "mm",
      .default_text = "0",
      .option = "cheek-diameter",
      .symbol = "D",
      .unit = "mm",
      .test = Test::NotEmpty},
     &LugRecord<Text>::cheek_d},
    {{.object = "Text5",
      .caption = "重镑板厚度：",
      .label = "mm",
      .default_text = "0",
      .option = "cheek-thickness",
      .symbol = "t1",
      .unit = "mm",
      .test = Test::NotEmpty},
     &LugRecord<Text>::cheek_t},
    {{.object = "Text8",
      .caption = "吊耳孔直径：",
      .label = "mm",
      .option = "hole-diameter",
      .symbol = "d",
      .unit = "mm",
      .test = Test::Positive},
     &LugRecord<Text>::hole},
    {{.object = "Text11",
      .caption = "实际吊重：",
      .label = "T",
      .option = "load",
      .symbol = "Q",
      .unit = "T"},
     &LugRecord<Text>::load},
};

constexpr BoxSpec kBoxes[] = {
    {"Text9", "吊耳允许吊重：", "T"},
    {"Text10", "强度校核结果：", ""},
};

FieldOf<LugView> object(FieldText LugView::*member) { return {kFields<FieldText>, member}; }

} // namespace

template <class T> LugRecord<T>::LugRecord() { fill_defaults<LugRecord>(kFields<T>, *this); }
template struct LugRecord<std::string>;
template struct LugRecord<FieldText>;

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
    return rows.back();
}

double lug_yield_strength(bool q345, double t) { return lug_yield_row(q345, t).fy; }

namespace {

// The calculation, into a result made ready for it (a batch's, reused from
// case to case).
CheckResult&& lug_into(const LugView& in, Depth depth, CheckResult& r)
{
    r.start(depth);
    auto fail = [&r](FieldText LugView::*member) -> CheckResult&& {
        return r.fail(invalid_input_error(), object(member));
    };
    // The tests take the leading values, the formulas the strict ones; a text
    // that is no number as a whole ends the calculation at that field. Both
    // are read at once, which has no side effect.
    const FieldValue safety = field_value(in.safety), uneven = field_value(in.uneven),
                     radius = field_value(in.radius), thickness = field_value(in.thickness),
                     hole = field_value(in.hole);
    auto number = [&in](FieldText LugView::*member) { return field_number(in.*member); };

    // All seven tests, then one decision.
    Tests tests;
    tests.require(safety.leading > 0, object(&LugView::safety));
    tests.require(uneven.leading > 0, object(&LugView::uneven));
    tests.require(radius.leading > 0, object(&LugView::radius));
    tests.require(thickness.leading > 0, object(&LugView::thickness));
    tests.require(hole.leading > 0, object(&LugView::hole));
    tests.require(!in.cheek_t.empty(), object(&LugView::cheek_t));
    tests.require(!in.cheek_d.empty(), object(&LugView::cheek_d));
    if (tests.failed())
        return r.fail(invalid_input_error(), tests.field());

    bool q345;
    if (text_equals(in.grade, "Q235"))
        q345 = false;
    else if (text_equals(in.grade, "Q345"))
        q345 = true;
    else
        return r.fail({"材质必须为Q235或Q345,", " 请重新输入！"}, object(&LugView::grade));
    r.inputs_read = true;

    const std::optional<double> t = thickness.strict;
    if (!t)
        return fail(&LugView::thickness);
    const double fy = lug_yield_strength(q345, *t);
    record(r, "fy", fy, "MPa");

    // Both cheek texts are converted, even when the first is already 0.
    const std::optional<double> cheek_d = number(&LugView::cheek_d);
    const std::optional<double> cheek_t = number(&LugView::cheek_t);
    if (!cheek_d)
        return fail(&LugView::cheek_d);
    if (!cheek_t)
        return fail(&LugView::cheek_t);
    const bool no_cheeks = *cheek_d == 0 || *cheek_t == 0;

    const std::optional<double> R = radius.strict;
    if (!R)
        return fail(&LugView::radius);
    const std::optional<double> d = hole.strict;
    if (!d)
        return fail(&LugView::hole);
    double A = (2 * *R - *d) * *t;
    if (!no_cheeks)
        A = A + 2 * (*cheek_d - *d) * *cheek_t;
    if (!record(r, "A", A, "mm²"))
        return r.fail(invalid_input_error(), {});

    const std::optional<double> K = safety.strict;
    if (!K)
        return fail(&LugView::safety);
    const std::optional<double> K1 = uneven.strict;
    if (!K1)
        return fail(&LugView::uneven);
    const double P = (fy * A) * 0.6 / ((*K1 * *K) * 9800);
    if (!record(r, "P", P, "T"))
        return r.fail(invalid_input_error(), {});

    r.write_text("Text9", number_text(round_half_even(P, 0)));

    // The actual load is read only now, after the allowable load is written.
    const std::optional<double> Q = number(&LugView::load);
    if (!Q)
        return fail(&LugView::load);
    record(r, "Q", *Q, "T");
    if (P - *Q >= 0) {
        r.write("Text10", {"吊耳强度合格"}, Colour::Blue);
        r.verdict = Verdict::Passed;
    } else {
        r.write("Text10", {"吊耳强度不合格"}, Colour::Red);
        r.verdict = Verdict::Failed;
    }
    return std::move(r);
}

} // namespace

CheckResult check_lug_strength(const LugView& in, Depth depth)
{
    CheckResult r;
    return lug_into(in, depth, r);
}

namespace {

constexpr CheckTable<LugRecord> kTable{
    .name = "lug",
    .title = "吊耳强度计算",
    .report_title = "吊耳强度计算书",
    .choices = {},
    .view_choices = {},
    .fields = kFields<std::string>,
    .view_fields = kFields<FieldText>,
    .boxes = kBoxes,
    .run =
        [](const LugView& in, Depth depth) {
            return Outcome{check_lug_strength(in, depth), {}, {}};
        },
    .run_case = [](const LugView& in, CheckResult& r) { lug_into(in, Depth::Result, r); },
};

} // namespace

CheckResult check_lug_strength(const LugInput& in) { return check_lug_strength(kTable.view(in)); }

const Check& lug_check()
{
    static const Check check = kTable.check();
    return check;
}

} // namespace varnock
