#include "core/weld.h"

#include <cmath>
#include <optional>

namespace varnock {

namespace {

constexpr double kNewtonsPerTonne = 9800;

// Beyond 2^52 every double is whole, so rounding to 2 places changes nothing;
// leaving such values alone keeps value * 100 from overflowing.
double round_two_places(double value)
{
    if (std::fabs(value) >= 4503599627370496.0)
        return value;
    return round_half_even(value, 2);
}

} // namespace

WeldForm effective_weld_form(WeldPosition position, WeldForm form)
{
    return position == WeldPosition::Lapped ? WeldForm::Fillet : form;
}

CheckResult check_lug_weld(const WeldInput& in)
{
    CheckResult r;
    auto fail = [&r]() -> CheckResult& {
        r.error = invalid_input_error();
        return r;
    };
    const WeldForm form = effective_weld_form(in.position, in.form);
    const bool upright = in.position == WeldPosition::Upright;
    const bool cjp = form == WeldForm::Cjp;

    // Test 1: the three fields every case uses, tested together.
    bool ok = leading_value(in.strength) > 0;
    ok = leading_value(in.load) > 0 && ok;
    ok = leading_value(in.length) > 0 && ok;
    if (!ok)
        return fail();

    // σb is taken when the allowable stresses are formed, before tests 2 to 4.
    std::optional<double> sigma_b = field_number(in.strength);
    if (!sigma_b)
        return fail();
    const double allowable_plate = 0.6 * *sigma_b;
    const double allowable_lapped = 0.18 * *sigma_b;

    if (upright && !(leading_value(in.offset) > 0))
        return fail();
    if (cjp && !(leading_value(in.plate) > 0))
        return fail();
    if (!cjp && !(leading_value(in.leg) > 0))
        return fail();

    // Only the fields of the chosen case are converted.
    std::optional<double> P = field_number(in.load);
    std::optional<double> L = field_number(in.length);
    if (!P || !L)
        return fail();
    std::optional<double> d, K, b;
    if (cjp) {
        d = field_number(in.plate);
        if (!d)
            return fail();
    } else {
        K = field_number(in.leg);
        if (!K)
            return fail();
    }
    if (upright) {
        b = field_number(in.offset);
        if (!b)
            return fail();
    }

    const double allowable =
        in.position == WeldPosition::Lapped ? allowable_lapped : allowable_plate;
    if (!record(r, "allowable", allowable, "MPa"))
        return fail();
    const double F = kNewtonsPerTonne * *P;
    if (!record(r, "F", F, "N"))
        return fail();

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
            return fail();
        stress = std::sqrt(step(step(sigma_m * sigma_m) + step(3 * step(tau * tau))));
    }
    if (!record(r, "stress", stress, "MPa") || !finite)
        return fail();

    if (stress - allowable <= 0) {
        const double sf = allowable / stress;
        if (!record(r, "SF", sf, ""))
            return fail();
        r.writes.push_back({"Text6",
                            "吊耳焊缝强度合格；安全系数为：K=" + number_text(round_two_places(sf)),
                            Colour::Blue});
        r.verdict = Verdict::Passed;
    } else {
        r.writes.push_back({"Text6", "吊耳焊缝强度不合格", Colour::Red});
        r.verdict = Verdict::Failed;
    }
    return r;
}

} // namespace varnock
