#include "core/lug.h"

#include <optional>

namespace varnock {

double lug_yield_strength(bool q345, double t)
{
    if (!q345) {
        if (t <= 16)
            return 235;
        if (t <= 40)
            return 225;
        return 215;
    }
    if (t <= 16)
        return 345;
    if (t <= 25)
        return 325;
    if (t <= 36)
        return 315;
    if (t <= 50)
        return 295;
    return 275;
}

CheckResult check_lug_strength(const LugInput& in)
{
    CheckResult r;
    auto fail = [&r]() -> CheckResult& {
        r.error = invalid_input_error();
        return r;
    };

    // All seven tests, then one decision.
    bool ok = leading_value(in.safety) > 0;
    ok = leading_value(in.uneven) > 0 && ok;
    ok = leading_value(in.radius) > 0 && ok;
    ok = leading_value(in.thickness) > 0 && ok;
    ok = leading_value(in.hole) > 0 && ok;
    ok = !in.cheek_t.empty() && ok;
    ok = !in.cheek_d.empty() && ok;
    if (!ok)
        return fail();

    bool q345;
    if (text_equals(in.grade, "Q235"))
        q345 = false;
    else if (text_equals(in.grade, "Q345"))
        q345 = true;
    else {
        r.error = InputError{"材质必须为Q235或Q345,", " 请重新输入！"};
        return r;
    }

    std::optional<double> t = field_number(in.thickness);
    if (!t)
        return fail();
    double fy = lug_yield_strength(q345, *t);
    record(r, "fy", fy, "MPa");

    // Both cheek texts are converted, even when the first is already 0.
    std::optional<double> cheek_d = field_number(in.cheek_d);
    std::optional<double> cheek_t = field_number(in.cheek_t);
    if (!cheek_d || !cheek_t)
        return fail();
    bool no_cheeks = *cheek_d == 0 || *cheek_t == 0;

    std::optional<double> R = field_number(in.radius);
    std::optional<double> d = field_number(in.hole);
    if (!R || !d)
        return fail();
    double A = (2 * *R - *d) * *t;
    if (!no_cheeks)
        A = A + 2 * (*cheek_d - *d) * *cheek_t;
    if (!record(r, "A", A, "mm²"))
        return fail();

    std::optional<double> K = field_number(in.safety);
    std::optional<double> K1 = field_number(in.uneven);
    if (!K || !K1)
        return fail();
    double P = (fy * A) * 0.6 / ((*K1 * *K) * 9800);
    if (!record(r, "P", P, "T"))
        return fail();

    r.writes.push_back({"Text9", number_text(round_half_even(P, 0)), std::nullopt});

    // The actual load is read only now, after the allowable load is written.
    std::optional<double> Q = field_number(in.load);
    if (!Q)
        return fail();
    record(r, "Q", *Q, "T");
    if (P - *Q >= 0) {
        r.writes.push_back({"Text10", "吊耳强度合格", Colour::Blue});
        r.verdict = Verdict::Passed;
    } else {
        r.writes.push_back({"Text10", "吊耳强度不合格", Colour::Red});
        r.verdict = Verdict::Failed;
    }
    return r;
}

} // namespace varnock
