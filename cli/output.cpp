/*
 * Formats one case's results as plain text, one line per item. result_lines names each written box
 * by its caption, or by the field name and ": " when the check has no such box. sheet_lines lists,
 * in order, the recorded quantities, the extra quantities, any warning and the lines from
 * reason_lines.
 */
#include "cli/output.h"

#include <cmath>

#include "core/check.h"

namespace varnock::cli {

namespace {

void add_quantity_line(std::string& out, const Quantity& q)
{
    if (!std::isfinite(q.value))
        return;
    out += q.symbol;
    out += " = ";
    out += number_text(q.value);
    if (!q.unit.empty()) {
        out += ' ';
        out += q.unit;
    }
    out += '\n';
}

} // namespace

std::string result_lines(const Check& check, const CheckResult& result)
{
    std::string out;
    for (const FieldWrite& w : result.writes) {
        const BoxSpec* box = check.box(w.field);
        // A field with no box falls back to its own name, and then no unit is appended, since the
        // unit comes from the box.
        if (box)
            out += box->caption;
        else
            out += std::string(w.field) + ": ";
        out += w.text;
        if (box && !box->unit.empty()) {
            out += ' ';
            out += box->unit;
        }
        out += '\n';
    }
    return out;
}

std::string sheet_lines(const Check& check, const CheckInput& input, const Outcome& outcome)
{
    std::string out;
    for (const Quantity& q : outcome.result.details)
        add_quantity_line(out, q);
    for (const Quantity& q : outcome.extra)
        add_quantity_line(out, q);
    if (outcome.warning) {
        out += *outcome.warning;
        out += '\n';
    }
    for (const std::string& line : reason_lines(check, input, outcome.result))
        out += line + '\n';
    return out;
}

} // namespace varnock::cli
