// Beam deflection on arbitrary field texts and load case, with the curve.
// Options byte: point loads when odd.
#include "core/beam.h"
#include "core/beam_curve.h"
#include "fuzz_support.h"

using namespace varnock;

namespace {

// The picture box's inner size in twips (a 681 x 193 pixel surface).
constexpr double kWidth = 10215;
// The height in twips of the same inner box as kWidth.
constexpr double kHeight = 2895;

// The curve must have exactly two axes and at most kCurveSegments segments, with every coordinate
// finite and within single-precision range, and each segment's x1 must not be less than the one
// before.
void check_curve(const BeamModel& m)
{
    const CurveDrawing curve = plot_deflection_curve(m, kWidth, kHeight);
    fuzz::require(curve.axes.size() == 2, "curve without its two axes");
    fuzz::require(curve.segments.size() <= kCurveSegments, "curve with too many segments");
    for (const CurveLine& l : curve.segments)
        for (double v : {l.x1, l.y1, l.x2, l.y2})
            fuzz::require(std::isfinite(v) && std::fabs(v) <= 3.4028234663852886e38,
                          "curve point beyond a single-precision value");
    // The segments run left to right from the vertical axis.
    for (std::size_t j = 1; j < curve.segments.size(); ++j)
        fuzz::require(curve.segments[j - 1].x1 <= curve.segments[j].x1,
                      "curve segments out of order");
}

} // namespace

// Splits the fuzz bytes into field texts and options, runs the beam deflection, and checks the
// rules every result must keep: no verdict, no coloured box, a sound curve whenever a model
// exists, and either a known error or exactly the two expected writes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Check& check = beam_check();
    const CheckInput input = fuzz::check_input(check, fuzz::split_input(data, size));
    const std::string& x_text = fuzz::text(check, input, "x");
    // The x text is taken before the run and is later read with leading_value, as the check reads
    // it.
    const BeamResult out = compute_beam_deflection(input);
    const CheckResult& r = out.check;
    fuzz::check_common(r, "beam");
    fuzz::check_fields(check, input, r);
    fuzz::require(r.verdict == Verdict::None, "beam with a verdict");
    for (const FieldWrite& w : r.writes)
        fuzz::require(!w.colour, "beam result box coloured", w.field);
    if (out.model)
        check_curve(*out.model);

    // The two x messages, of which only the second has a second part.
    const InputError no_x{"请输入计算点位置参数x!", std::nullopt};
    const InputError outside{"计算点位置不在吊梁范围", "内，请重新输入参数！"};
    if (r.error) {
        fuzz::require(fuzz::is_message(*r.error, {invalid_input_error(), no_x, outside}),
                      "unknown beam message", r.error->prompt());
        // Any message means the deflection was not computed.
        fuzz::require(!out.computed, "beam computed with a message");
        if (*r.error == no_x)
            fuzz::require(x_text.empty(), "x message with x given", x_text);
        // Both x messages must come after the model is built and before anything is written.
        if (*r.error == no_x || *r.error == outside) {
            fuzz::require(out.model.has_value(), "x rejected before the model stood");
            fuzz::require(r.writes.empty(), "beam write before x was accepted");
        }
        if (*r.error == outside) {
            // An x whose leading value is NaN fails the test x >= 0 && x <= Lt, so it counts as
            // outside, just as a value beyond either end does.
            const double x = leading_value(x_text);
            fuzz::require(!x_text.empty() && !(x >= 0 && x <= out.model->Lt),
                          "x inside the beam rejected", x_text);
        }
        // Only a failed deflection comes after the slope is written.
        if (!r.writes.empty()) {
            // The slope is the only write that may come before a message, and only the general
            // input error may follow it.
            fuzz::require(*r.error == invalid_input_error() && r.writes.size() == 1 &&
                              r.writes[0].field == "Text15",
                          "beam message after a write other than Text15");
            fuzz::check_figure(r.writes[0].text, 2, "beam slope");
        }
        return 0;
    }

    // On success the slope goes to Text15 first, then the deflection to Text14, and x must lie on
    // the beam, its ends included.
    fuzz::require(out.computed && out.model, "beam result without its model");
    fuzz::require(r.writes.size() == 2 && r.writes[0].field == "Text15" &&
                      r.writes[1].field == "Text14",
                  "beam result not Text15 then Text14");
    fuzz::check_figure(r.writes[0].text, 2, "beam slope");
    fuzz::check_figure(r.writes[1].text, 1, "beam deflection");
    const double x = leading_value(x_text);
    fuzz::require(x >= 0 && x <= out.model->Lt, "beam result for x outside the beam", x_text);
    return 0;
}
