// Every check of the list on arbitrary field texts and option choices.
//
// Input layout: one byte choosing the check (as all_checks() lists them,
// modulo their number), then a check input (fuzz_support.h).
//
// Properties of every check, besides those of every result (fuzz_support.h):
// what tests/cases.h says it may show: each box written holds one of its
// box's forms, figures rounded and above their minimum, in the form's colour,
// blue only for a pass and red only for a failure; a message is one it may
// give; a verdict passes exactly when its bounds hold. From its description:
// a finished calculation writes every result box in order, one that ends
// with a message a first part of them, and then only after the
// invalid-input message (a value found unreadable once the boxes are being
// written); a field's own message is about that field, shown, whose text
// fails its test. A curve stays within single-precision values, its
// segments left to right. A batch, which runs at the least depth, shows the
// same. Last, the properties that are one check's own, keyed by its name.
#include <algorithm>
#include <map>

#include "core/beam.h"
#include "core/beam_curve.h"
#include "core/bolt.h"
#include "core/spreader.h"
#include "fuzz_support.h"
#include "tests/cases.h"

using namespace varnock;

namespace {

// A text that fails the field's test.
bool fails_test(const FieldSpec& field, const std::string& text)
{
    switch (field.test) {
    case Test::None:
        return false;
    case Test::Positive:
        return !(leading_value(text) > 0);
    case Test::NotNegative:
        return !(leading_value(text) >= 0);
    case Test::NotEmpty:
        return text.empty();
    }
    return false;
}

void check_message(const Check& check, const CheckInput& in, const CheckResult& r,
                   const cases::Outputs& outputs)
{
    const std::string prompt = r.error->prompt();
    const bool known = prompt == cases::kInvalidInput ||
                       std::find(outputs.messages.begin(), outputs.messages.end(), prompt) !=
                           outputs.messages.end();
    fuzz::require(known, "unknown message", check.name, prompt);
    for (std::size_t i = 0; i < check.fields.size(); ++i) {
        const FieldSpec& f = check.fields[i];
        if (f.message.first.empty() || !(*r.error == f.message))
            continue;
        fuzz::require(
            r.error_field == f.object && check.applies(i, in) && fails_test(f, in.texts[i]),
            "a field's message not about it, hidden or passing its test", f.object, in.texts[i]);
    }
    if (!r.writes.empty())
        fuzz::require(*r.error == invalid_input_error(), "a message after a write", prompt);
}

// Each write holds a form of its box; returns whether one was coloured.
void check_writes(const Check& check, std::span<const int> choices, const CheckResult& r,
                  const cases::Outputs& outputs)
{
    // Every box the choices show, in order; after a message, fewer.
    std::vector<std::string_view> shown;
    for (const BoxSpec& box : check.boxes)
        if (check.applies(box.use, choices))
            shown.push_back(box.object);
    fuzz::require(r.error ? r.writes.size() < shown.size() : r.writes.size() == shown.size(),
                  "not every box written, or all of them with a message", check.name);
    bool coloured = false;
    for (std::size_t k = 0; k < r.writes.size(); ++k) {
        const FieldWrite& w = r.writes[k];
        fuzz::require(w.field == shown[k], "box written out of order", w.field);
        const cases::Form* form = nullptr;
        std::optional<std::vector<cases::Figure>> figures;
        for (const cases::Form& f : outputs.forms)
            if (f.box == w.field && (figures = cases::figures_in(f.text, w.text))) {
                form = &f;
                break;
            }
        fuzz::require(form != nullptr, "text of no form of its box", w.field, w.text);
        for (const cases::Figure& f : *figures) {
            const double v = fuzz::check_figure(f.text, f.places, form->text.c_str());
            fuzz::require(!f.minimum || v >= *f.minimum, "figure below its minimum", w.text);
        }
        switch (form->colour) {
        case cases::Colour::None:
            fuzz::require(!w.colour, "box coloured", w.field, w.text);
            break;
        case cases::Colour::Blue:
            fuzz::require(w.colour == Colour::Blue && r.verdict == Verdict::Passed,
                          "pass text not blue, or without a pass", w.text);
            break;
        case cases::Colour::Red:
            fuzz::require(w.colour == Colour::Red && r.verdict == Verdict::Failed,
                          "failure text not red, or without a failure", w.text);
            break;
        }
        coloured = coloured || w.colour.has_value();
    }
    fuzz::require(coloured == (r.verdict != Verdict::None), "a verdict without its colour",
                  check.name);
}

void check_curve(const CurveDrawing& curve, const char* where)
{
    fuzz::require(curve.axes.size() == 2, "curve without its two axes", where);
    for (const std::vector<CurveLine>* lines : {&curve.axes, &curve.segments, &curve.marks})
        for (const CurveLine& l : *lines)
            for (double v : {l.x1, l.y1, l.x2, l.y2})
                fuzz::require(std::isfinite(v) && std::fabs(v) <= 3.4028234663852886e38,
                              "curve point beyond a single-precision value", where);
    // The segments run left to right from the vertical axis.
    for (std::size_t j = 1; j < curve.segments.size(); ++j)
        fuzz::require(curve.segments[j - 1].x1 <= curve.segments[j].x1,
                      "curve segments out of order", where);
}

// --- One check's own -------------------------------------------------------

// The table look-up takes any slenderness without harm.
void spreader_own(const Check& check, const CheckInput& in, const CheckResult&)
{
    const double lambda = leading_value(fuzz::text(check, in, "load"));
    const double phi = stability_coefficient(lambda);
    if (lambda >= 0 && lambda <= 120)
        fuzz::require(phi > 0 && phi <= 1, "stability coefficient out of (0, 1]");
    else
        fuzz::require(std::isnan(phi), "stability coefficient outside the table");
}

// A verdict needs a size of the table.
void bolt_own(const Check& check, const CheckInput& in, const CheckResult& r)
{
    if (r.error)
        return;
    const std::string& size_text = fuzz::text(check, in, "size");
    const std::optional<double> d = field_number(size_text);
    fuzz::require(d && coarse_thread_pitch(*d), "bolt verdict for a size outside the table",
                  size_text);
}

// The curve of the whole model, drawn on the window's picture box, also
// when x is rejected; x rejected only once the model stands, and only
// outside the beam.
void beam_own(const Check& check, const CheckInput& in, const CheckResult& r)
{
    const BeamResult out = compute_beam_deflection(in);
    fuzz::require(out.check.writes == r.writes && out.check.error == r.error,
                  "the beam's own run differs");
    if (out.model) {
        // The picture box's inner size in twips (a 681 x 193 pixel surface).
        const CurveDrawing curve = plot_deflection_curve(*out.model, 10215, 2895);
        check_curve(curve, "beam");
        fuzz::require(curve.segments.size() <= kCurveSegments, "curve with too many segments");
    }
    const std::string& x_text = fuzz::text(check, in, "x");
    const InputError outside{"计算点位置不在吊梁范围", "内，请重新输入参数！"};
    if (r.error) {
        fuzz::require(!out.computed, "beam computed with a message");
        if (!(*r.error == invalid_input_error()))
            fuzz::require(out.model.has_value(), "x rejected before the model stood");
        if (*r.error == outside) {
            const double x = leading_value(x_text);
            fuzz::require(!x_text.empty() && !(x >= 0 && x <= out.model->Lt),
                          "x inside the beam rejected", x_text);
        }
        return;
    }
    fuzz::require(out.computed && out.model, "beam result without its model");
    const double x = leading_value(x_text);
    fuzz::require(x >= 0 && x <= out.model->Lt, "beam result for x outside the beam", x_text);
}

using Own = void (*)(const Check&, const CheckInput&, const CheckResult&);
const std::map<std::string_view, Own> kOwn = {
    {"spreader", spreader_own}, {"bolt", bolt_own}, {"beam", beam_own}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::span<const Check* const> checks = all_checks();
    const Check& check = *checks[data[0] % checks.size()];
    const cases::Outputs& outputs = cases::outputs_of(check.name);
    const CheckInput in = fuzz::check_input(check, fuzz::split_input(data + 1, size - 1));
    const Outcome outcome = check.run(in);
    const CheckResult& r = outcome.result;
    fuzz::check_common(r, check.name.data());
    fuzz::check_fields(check, in, r);
    if (r.error)
        check_message(check, in, r, outputs);
    check_writes(check, in.choices, r, outputs);

    if (!r.error && r.verdict != Verdict::None) {
        const std::optional<bool> holds = cases::bounds_hold(
            outputs.bounds, [&r](const std::string& symbol) { return r.detail(symbol); });
        fuzz::require(holds.has_value(), "a verdict without the details of its bounds", check.name);
        fuzz::require(*holds == (r.verdict == Verdict::Passed), "verdict against its bounds",
                      check.name);
    }
    if (outcome.curve)
        check_curve(outcome.curve(check.curve.width, check.curve.height), check.name.data());

    const CheckResult batch = check.run(in, Depth::Result).result;
    fuzz::require(batch.writes == r.writes && batch.error == r.error &&
                      batch.error_field == r.error_field && batch.verdict == r.verdict &&
                      batch.notes == r.notes && batch.warnings == r.warnings,
                  "a batch shows another result", check.name);

    if (const auto own = kOwn.find(check.name); own != kOwn.end())
        own->second(check, in, r);
    return 0;
}
