#include "core/bolt.h"

#include <cmath>

#include "core/check_table.h"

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

constexpr double kNewtonsPerTonne = 9800;
constexpr double kFriction = 0.35;      // mu of each clamped surface
constexpr double kPitchFactor = 1.0825; // d1 = d - 1.0825 P, as the old tables have it
constexpr double kPi = 3.1415926;

constexpr ChoiceItem kCases[] = {
    {"tension", "Option1", "单纯受拉"},
    {"friction", "Option2", "摩擦连接"},
};

template <class Text>
constexpr ChoiceRow<BoltRecord<Text>> kChoices[] = {
    {{"case", "承载形式", kCases},
     [](const BoltRecord<Text>& in) { return static_cast<int>(in.load_case); },
     [](BoltRecord<Text>& in, int i) { in.load_case = static_cast<BoltCase>(i); }},
};

constexpr std::string_view kGrades[] = {"8.8S", "10.9S"};
// The list offers M10 to M36; the smaller sizes of the table are typed.
constexpr std::string_view kSizes[] = {"10", "12", "14", "16", "18", "20",
                                       "22", "24", "27", "30", "33", "36"};

template <class Text>
constexpr FieldRow<BoltRecord<Text>> kFields[] = {
    {{.object = "Combo1",
      .caption = "螺栓强度等级：",
      .default_text = "8.8S",
      .option = "grade",
      .reading = Reading::Text,
      .items = kGrades},
     &BoltRecord<Text>::grade},
    {{.object = "Combo2",
      .caption = "螺栓规格：M",
      .default_text = "22",
      .option = "size",
      .symbol = "d",
      .unit = "mm",
      .reading = Reading::Size,
      .items = kSizes},
     &BoltRecord<Text>::size},
    {{.object = "Text1",
      .caption = "安全系数：",
      .label = "(3～2)",
      .default_text = "3",
      .option = "safety-factor",
      .symbol = "K",
      .test = Test::Positive,
      .reading = Reading::Leading},
     &BoltRecord<Text>::safety},
    {{.object = "Text2",
      .caption = "螺栓数量：",
      .option = "count",
      .symbol = "n",
      .test = Test::Positive,
      .reading = Reading::Leading},
     &BoltRecord<Text>::count},
    {{.object = "Text3",
      .caption = "承载重量W：",
      .label = "T",
      .option = "load",
      .symbol = "W",
      .unit = "T",
      .test = Test::Positive,
      .reading = Reading::Leading},
     &BoltRecord<Text>::load},
    {{.object = "Text4",
      .caption = "摩擦面数：",
      .option = "surfaces",
      .symbol = "m",
      .test = Test::Positive,
      .reading = Reading::Leading,
      .use = {0, 1u << static_cast<int>(BoltCase::Friction)}},
     &BoltRecord<Text>::surfaces},
};

constexpr BoxSpec kBoxes[] = {{"Text5", "强度校核结果：", ""}};

FieldOf<BoltView> object(FieldText BoltView::*member) { return {kFields<FieldText>, member}; }

} // namespace

template <class T> BoltRecord<T>::BoltRecord() { fill_defaults<BoltRecord>(kFields<T>, *this); }
template struct BoltRecord<std::string>;
template struct BoltRecord<FieldText>;

std::optional<double> coarse_thread_pitch(double d)
{
    for (const ThreadRow& row : kCoarseThreads)
        if (row.d == d)
            return row.pitch;
    return std::nullopt;
}

std::optional<double> bolt_yield_strength(std::string_view grade)
{
    if (text_equals(grade, "8.8S"))
        return 640;
    if (text_equals(grade, "10.9S"))
        return 940;
    return std::nullopt;
}

namespace {

// The calculation, into a result made ready for it (a batch's, reused from
// case to case).
CheckResult&& bolt_into(const BoltView& in, Depth depth, CheckResult& r)
{
    r.start(depth);
    auto fail = [&r]() -> CheckResult&& { return r.fail(invalid_input_error(), {}); };
    const bool friction = in.load_case == BoltCase::Friction;

    // Each is read once; reading has no side effect.
    const double K = leading_value(in.safety);
    const double n = leading_value(in.count);
    const double W = leading_value(in.load);

    // All three numbers are tested before one decision.
    Tests tests;
    tests.require(K > 0, object(&BoltView::safety));
    tests.require(n > 0, object(&BoltView::count));
    tests.require(W > 0, object(&BoltView::load));
    if (tests.failed())
        return r.fail(invalid_input_error(), tests.field());

    const std::optional<double> grade_yield = bolt_yield_strength(in.grade);
    if (!grade_yield)
        return r.fail({"螺栓等级等级必须为8.8S或", " 10.9S,请重新输入！"},
                      object(&BoltView::grade));

    const double yield = *grade_yield;

    // The surfaces field only exists for a friction connection.
    if (friction && !(leading_value(in.surfaces) > 0))
        return r.fail({"请重新输入摩擦面数！", std::nullopt}, object(&BoltView::surfaces));

    // A size that is no number at all ('M22', empty) is a bad input, not a
    // size outside the table.
    const std::optional<double> size = field_number(in.size);
    if (!size)
        return r.fail(invalid_input_error(), object(&BoltView::size));
    const std::optional<double> pitch = coarse_thread_pitch(*size);
    if (!pitch)
        return r.fail({"螺栓规格不符合国标", "要求 ,请重新输入！"}, object(&BoltView::size));
    r.inputs_read = true;

    const double m = leading_value(in.surfaces);
    const double d = leading_value(in.size);
    // An infinite value ('1e400') is no load or count to compute with.
    for (const auto& [value, member] :
         {std::pair{K, &BoltView::safety}, std::pair{n, &BoltView::count},
          std::pair{W, &BoltView::load}})
        if (!std::isfinite(value))
            return r.fail(invalid_input_error(), object(member));
    if (friction && !std::isfinite(m))
        return r.fail(invalid_input_error(), object(&BoltView::surfaces));

    const double W_load = W * kNewtonsPerTonne;
    if (!record(r, "W_load", W_load, "N"))
        return fail();
    record(r, "pitch", *pitch, "mm");
    const double d1 = d - kPitchFactor * *pitch;
    if (!record(r, "d1", d1, "mm"))
        return fail();
    const double Q = W_load / n;
    if (!record(r, "Q", Q, "N"))
        return fail();
    // Tension: 1.6 Q. Friction: the clamping force whose friction on the m
    // surfaces carries 1.3 Q.
    const double F = friction ? (1.3 * Q) / (m * kFriction) : 1.6 * Q;
    if (!record(r, "F", F, "N"))
        return fail();
    const double A = kPi * d1 * d1 / 4;
    if (!record(r, "A", A, "mm²"))
        return fail();
    const double sigma = 1.3 * F / A;
    if (!record(r, "sigma", sigma, "N/mm²"))
        return fail();
    const double allowable = yield / K;
    if (!record(r, "allowable", allowable, "N/mm²"))
        return fail();
    const double K_actual = yield / sigma;
    if (!record(r, "K_actual", K_actual, ""))
        return fail();
    const std::string factor = number_text(round_half_even(K_actual, 2));

    if (sigma - allowable <= 0) {
        r.write("Text5", {"螺栓强度合格，安全系数为：K=", factor}, Colour::Blue);
        r.verdict = Verdict::Passed;
        return std::move(r);
    }

    // Bolts at which sigma would just reach the allowable stress.
    const double N = friction ? W_load * K * 1.3 * 1.3 / (yield * A * m * kFriction)
                              : W_load * K * 1.6 * 1.3 / (yield * A);
    if (!record(r, "N", N, ""))
        return fail();
    // One more than N rounded, even when N is whole: kept as the sheets have it.
    const std::string needed = number_text(round_half_even(N, 0) + 1);
    r.write("Text5", {"螺栓强度不合格，安全系数为：K=", factor, "需要螺栓数量为：", needed, "个"},
            Colour::Red);
    r.verdict = Verdict::Failed;
    return std::move(r);
}

} // namespace

CheckResult check_bolt_strength(const BoltView& in, Depth depth)
{
    CheckResult r;
    return bolt_into(in, depth, r);
}

namespace {

constexpr CheckTable<BoltRecord> kTable{
    .name = "bolt",
    .title = "螺栓强度校核",
    .report_title = "螺栓强度校核计算书",
    .choices = kChoices<std::string>,
    .view_choices = kChoices<FieldText>,
    .fields = kFields<std::string>,
    .view_fields = kFields<FieldText>,
    .boxes = kBoxes,
    .run =
        [](const BoltView& in, Depth depth) {
            return Outcome{check_bolt_strength(in, depth), {}, {}};
        },
    .run_case = [](const BoltView& in, CheckResult& r) { bolt_into(in, Depth::Result, r); },
};

} // namespace

CheckResult check_bolt_strength(const BoltInput& in)
{
    return check_bolt_strength(kTable.view(in));
}

const Check& bolt_check()
{
    static const Check check = kTable.check();
    return check;
}

} // namespace varnock
