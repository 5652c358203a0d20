// Spreader beam check on arbitrary field texts (no options; the first byte
// is ignored). Fields: Text2, Text3, Text4, Text5, Text7, Text8, Text9,
// Text10, Text11.
#include <limits>

#include "core/spreader.h"
#include "fuzz_support.h"

using namespace varnock;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input f = fuzz::split_input(data, size);
    const SpreaderInput defaults;
    SpreaderInput in;
    in.safety = f.field(0, defaults.safety);
    in.lower_spacing = f.field(1, defaults.lower_spacing);
    in.rope_length = f.field(2, defaults.rope_length);
    in.upper_spacing = f.field(3, defaults.upper_spacing);
    in.h1 = f.field(4, defaults.h1);
    in.h2 = f.field(5, defaults.h2);
    in.diameter = f.field(6, defaults.diameter);
    in.wall = f.field(7, defaults.wall);
    in.load = f.field(8, defaults.load);

    // The table look-up takes any slenderness without harm.
    const double lambda_in = leading_value(in.load);
    const double phi = stability_coefficient(lambda_in);
    if (lambda_in >= 0 && lambda_in <= 120)
        fuzz::require(phi > 0 && phi <= 1, "stability coefficient out of (0, 1]");
    else
        fuzz::require(std::isnan(phi), "stability coefficient outside the table");

    const CheckResult r = check_spreader_beam(in);
    fuzz::check_common(r, "spreader");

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
        const auto [stress, slenderness] = fuzz::split_at(rest, "  吊梁刚度λ=", "spreader");
        fuzz::check_figure(stress, 2, "spreader stress");
        const double shown = fuzz::check_figure(slenderness, 2, "spreader slenderness");
        fuzz::require(shown >= 0, "negative slenderness shown", w.text);
    }
    return 0;
}
