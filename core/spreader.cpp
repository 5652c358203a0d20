#include "core/spreader.h"

#include <cmath>
#include <limits>
#include <optional>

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

CheckResult check_spreader_beam(const SpreaderInput& in)
{
    CheckResult r;
    auto fail = [&r]() -> CheckResult& {
        r.error = invalid_input_error();
        return r;
    };

    const double L = leading_value(in.lower_spacing);
    const double L1 = leading_value(in.rope_length);
    const double L2 = leading_value(in.upper_spacing);
    const double D = leading_value(in.diameter);
    const double b = leading_value(in.wall);

    // All seven tests, then one decision.
    bool ok = L > 0;
    ok = L1 > 0 && ok;
    ok = L2 > 0 && ok;
    ok = leading_value(in.h1) > 0 && ok;
    ok = !in.h2.empty() && ok;
    ok = D > 0 && ok;
    ok = b > 0 && ok;
    if (!ok)
        return fail();

    const double K = leading_value(in.safety);
    const double h2 = leading_value(in.h2);
    const double P = leading_value(in.load);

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

    const double I = 3.1415926 * (std::pow(D, 4) - std::pow(d, 4)) / 64;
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
        r.writes.push_back({"Text1", "吊梁强度合格  吊梁实际安全系数K=" + *factor, Colour::Blue});
        r.verdict = Verdict::Passed;
    } else {
        const std::optional<std::string> stress = shown(sigma, 2);
        const std::optional<std::string> slenderness = shown(lambda, 2);
        if (!stress || !slenderness)
            return fail();
        r.writes.push_back(
            {"Text1", "吊梁强度不合格！吊梁实际应力σ=" + *stress + "  吊梁刚度λ=" + *slenderness,
             Colour::Red});
        r.verdict = Verdict::Failed;
    }
    return r;
}

} // namespace varnock
