// Phrases the checks' report steps share.
#include "core/report_steps.h"

#include <cmath>

namespace varnock::report {

// "16 < t ≤ 40", "t ≤ 16" or "t > 50": the row of a table a value fell in.
std::string band(double above, double upto, std::string_view symbol)
{
    const std::string s(symbol);
    // An infinite lower bound marks the table's first row: above = −∞ and upto = 16 give "t ≤ 16".
    if (std::isinf(above))
        return s + " ≤ " + exact_figure(upto);
    // An infinite upper bound marks the last row: "t > 50".
    if (std::isinf(upto))
        return s + " > " + exact_figure(above);
    return exact_figure(above) + " < " + s + " ≤ " + exact_figure(upto);
}

// "a = 5.8776 < b = 5.9": two values with enough digits to tell them apart.
std::string compared(std::string_view a_name, double a, std::string_view b_name, double b,
                     std::string_view unit)
{
    // Both figures get digits enough that the written pair compares as the values do, which keeps
    // the relation sign honest.
    const auto [fa, fb] = figures_apart(a, b);
    const std::string u = unit.empty() ? "" : " " + std::string(unit);
    return std::string(a_name) + " = " + fa + u + " " + std::string(relation(a, b)) + " " +
           std::string(b_name) + " = " + fb + u;
}

// "a − b = 5.8776 − 5.9 = −0.022449 < 0".
std::string difference(std::string_view a_name, double a, std::string_view b_name, double b)
{
    const auto [fa, fb] = figures_apart(a, b);
    const double d = a - b;
    // A negative subtrahend is bracketed, giving "5 − (−2)" rather than "5 − −2".
    const std::string fb_in = fb.starts_with("−") ? "(" + fb + ")" : fb;
    return std::string(a_name) + " − " + std::string(b_name) + " = " + fa + " − " + fb_in + " = " +
           report_figure(d) + " " + std::string(relation(d, 0)) + " 0";
}

ReportSummary ratio_summary(std::string comparison, double used, double limit)
{
    ReportSummary s{std::move(comparison), "—", std::nullopt};
    // A limit that is not positive, or a ratio that overflows, leaves the utilisation "—" and the
    // ratio empty.
    if (limit > 0 && std::isfinite(used / limit)) {
        s.ratio = used / limit;
        s.utilisation = figures_apart(*s.ratio, 1).first;
    }
    return s;
}

std::string window_text(const StepWriter& w, Box box)
{
    // An empty text means the window shows nothing in that box.
    return w.outcome().result.text_of(box.object()).value_or("");
}

std::string item_caption(const StepWriter& w, std::size_t group)
{
    const ChoiceSpec& c = w.check().choices[group];
    // The index is the choice as the calculation takes it, so the caption may differ from the
    // button pressed.
    return std::string(c.items[static_cast<std::size_t>(w.choice(group))].caption);
}

} // namespace varnock::report
