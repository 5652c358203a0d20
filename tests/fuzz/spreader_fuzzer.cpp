// Spreader beam check on arbitrary field texts (no options; the first byte
// is ignored).
#include <limits>

#include "core/spreader.h"
#include "fuzz_support.h"

using namespace varnock;

// Runs the spreader beam check on field texts from the fuzz input, after first probing the
// stability-coefficient table with the load field's leading value as a slenderness. A message
// leaves nothing written. A finished calculation writes only Text1, whose colour and text follow
// from sigma against the allowable stress and from lambda against 120. A pass shows the safety
// factor to one decimal, and a failure shows stress and slenderness to two.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Check& check = spreader_check();
    const CheckInput in = fuzz::check_input(check, fuzz::split_input(data, size));

    // The table look-up takes any slenderness without harm.
    const double lambda_in = leading_value(fuzz::text(check, in, "load"));
    // Inside 0..120 the coefficient must lie in (0, 1]. Any other slenderness, NaN included since
    // its comparisons are false, must give NaN rather than a crash.
    const double phi = stability_coefficient(lambda_in);
    if (lambda_in >= 0 && lambda_in <= 120)
        fuzz::require(phi > 0 && phi <= 1, "stability coefficient out of (0, 1]");
    else
        fuzz::require(std::isnan(phi), "stability coefficient outside the table");

    const CheckResult r = check.run(in).result;
    fuzz::check_common(r, "spreader");
    fuzz::check_fields(check, in, r);

    if (r.error) {
        fuzz::require(*r.error == invalid_input_error(), "unknown spreader message",
                      r.error->prompt());
        fuzz::require(r.writes.empty(), "spreader message after a write");
        return 0;
    }

    fuzz::require(r.writes.size() == 1 && r.writes[0].field == "Text1",
                  "spreader result not exactly Text1");
    const FieldWrite& w = r.writes[0];
    const std::optional<double> sigma = r.detail("sigma");
    const std::optional<double> allowable = r.detail("allowable");
    const std::optional<double> lambda = r.detail("lambda");
    fuzz::require(sigma && allowable && lambda, "spreader result without sigma, [sigma], lambda");
    // Both limits are inclusive, so sigma equal to the allowable stress with lambda exactly 120
    // still passes.
    const bool passes = *sigma <= *allowable && *lambda <= 120;
    fuzz::require(passes == (r.verdict == Verdict::Passed), "spreader verdict against the figures");
    if (passes) {
        fuzz::require(w.colour == Colour::Blue, "spreader pass not blue", w.text);
        fuzz::check_figure(fuzz::after(w.text, "吊梁强度合格  吊梁实际安全系数K=", "spreader"), 1,
                           "spreader safety factor");
    } else {
        fuzz::require(r.verdict == Verdict::Failed && w.colour == Colour::Red,
                      "spreader failure not red", w.text);
        const std::string_view rest =
            fuzz::after(w.text, "吊梁强度不合格！吊梁实际应力σ=", "spreader");
        // The stress figure runs up to the two-space separator, and the slenderness runs from it
        // to the end of the text.
        const auto [stress, slenderness] = fuzz::split_at(rest, "  吊梁刚度λ=", "spreader");
        fuzz::check_figure(stress, 2, "spreader stress");
        const double shown = fuzz::check_figure(slenderness, 2, "spreader slenderness");
        fuzz::require(shown >= 0, "negative slenderness shown", w.text);
    }
    return 0;
}
