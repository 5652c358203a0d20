#include "core/bolt.h"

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

} // namespace

std::optional<double> coarse_thread_pitch(double d)
{
    for (const ThreadRow& row : kCoarseThreads)
        if (row.d == d)
            return row.pitch;
    return std::nullopt;
}

CheckResult check_bolt_strength(const BoltInput& in)
{
    CheckResult r;
    auto fail = [&r]() -> CheckResult& {
        r.error = invalid_input_error();
        return r;
    };
    const bool friction = in.load_case == BoltCase::Friction;

    // All three numbers are tested before one decision.
    bool ok = leading_value(in.safety) > 0;
    ok = leading_value(in.count) > 0 && ok;
    ok = leading_value(in.load) > 0 && ok;
    if (!ok)
        return fail();

    double yield;
    if (text_equals(in.grade, "8.8S"))
        yield = 640;
    else if (text_equals(in.grade, "10.9S"))
        yield = 940;
    else {
        r.error = InputError{"螺栓等级等级必须为8.8S或", " 10.9S,请重新输入！"};
        return r;
    }

    // The surfaces field only exists for a friction connection.
    if (friction && !(leading_value(in.surfaces) > 0)) {
        r.error = InputError{"请重新输入摩擦面数！", std::nullopt};
        return r;
    }

    // A size that is no number at all ('M22', empty) is a bad input, not a
    // size outside the table.
    std::optional<double> size = field_number(in.size);
    if (!size)
        return fail();
    std::optional<double> pitch = coarse_thread_pitch(*size);
    if (!pitch) {
        r.error = InputError{"螺栓规格不符合国标", "要求 ,请重新输入！"};
        return r;
    }

    const double K = leading_value(in.safety);
    const double n = leading_value(in.count);
    const double W = leading_value(in.load);
    const double m = leading_value(in.surfaces);
    const double d = leading_value(in.size);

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
        r.writes.push_back({"Text5", "螺栓强度合格，安全系数为：K=" + factor, Colour::Blue});
        r.verdict = Verdict::Passed;
        return r;
    }

    // Bolts at which sigma would just reach the allowable stress.
    const double N = friction ? W_load * K * 1.3 * 1.3 / (yield * A * m * kFriction)
                              : W_load * K * 1.6 * 1.3 / (yield * A);
    if (!record(r, "N", N, ""))
        return fail();
    // One more than N rounded, even when N is whole: kept as the sheets have it.
    const std::string needed = number_text(round_half_even(N, 0) + 1);
    r.writes.push_back(
        {"Text5", "螺栓强度不合格，安全系数为：K=" + factor + "需要螺栓数量为：" + needed + "个",
         Colour::Red});
    r.verdict = Verdict::Failed;
    return r;
}

} // namespace varnock
