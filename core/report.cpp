/*
 * Turns a check's input and outcome into a Report. report_inputs lists choices and fields with the
 * values the formulas took, and caution_lines words the warnings. make_report then runs the
 * check's write_report through a StepWriter. The StepWriter holds each value by key: typed inputs
 * first, marked exact, then recorded details and extras, which never replace an input of the same
 * symbol. Its equations turn brace-keyed templates into symbol text, figure text and Math trees
 * whose leaves carry values, and values_work_out checks that a line recomputes to its result.
 */
#include "core/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/report_steps.h"

#ifndef VARNOCK_VERSION
#define VARNOCK_VERSION ""
#endif

namespace varnock {

namespace {

// "材      质：" as "材质": the window pads captions with blanks and ends them
// with a colon; a caption that goes on after its colon ("螺栓规格：M") keeps
// only what stands before it.
std::string plain_caption(std::string_view caption)
{
    std::string out;
    for (char c : caption)
        if (c != ' ')
            out += c;
    // Both colons are tried in turn, so the text ends up cut at whichever comes first.
    for (std::string_view colon : {"：", ":"}) {
        const std::size_t at = out.find(colon);
        if (at != std::string::npos)
            out.erase(at);
    }
    return out;
}

// The value a field's text gives the formulas, before any scale; nullopt for
// a field read as text or not read.
std::optional<double> value_read(const FieldSpec& f, const std::string& text)
{
    // Strict and Size need the whole text to be a number, and Leading takes the number at its
    // start. Text and Unused give nothing.
    switch (f.reading) {
    case Reading::Strict:
    case Reading::Size:
        return field_number(text);
    case Reading::Leading:
        return leading_value(text);
    case Reading::Text:
    case Reading::Unused:
        break;
    }
    return std::nullopt;
}

} // namespace

std::vector<ReportInput> report_inputs(const Check& check, const CheckInput& input,
                                       const CheckResult& result)
{
    std::vector<ReportInput> rows;
    // Choices missing from the input count as item 0, so every choice group has an entry.
    std::vector<int> chosen = input.choices;
    chosen.resize(check.choices.size(), 0);
    // settled holds the items the check actually applies. When one differs from the user's pick,
    // the row notes the item used.
    const std::vector<int> settled = check.chosen(chosen);
    for (std::size_t k = 0; k < check.choices.size(); ++k) {
        if (!check.applies(check.choices[k].use, chosen))
            continue;
        const auto& items = check.choices[k].items;
        // Indexes are clamped into the item list, so a stored choice past either end shows the
        // nearest item.
        const auto item = [&items](int i) {
            return std::string(items[static_cast<std::size_t>(
                                         std::clamp(i, 0, static_cast<int>(items.size()) - 1))]
                                   .caption);
        };
        ReportInput row{plain_caption(check.choices[k].caption),
                        "",
                        item(chosen[k]),
                        item(settled[k]),
                        "",
                        "",
                        {}};
        if (chosen[k] != settled[k])
            row.note = "按" + row.value + "计算";
        rows.push_back(std::move(row));
    }

    // Walks fields only as far as both the spec and the texts reach, and skips fields the current
    // choices exclude.
    for (std::size_t i = 0; i < check.fields.size() && i < input.texts.size(); ++i) {
        if (!check.applies(i, input))
            continue;
        const FieldSpec& f = check.fields[i];
        const std::string& text = input.texts[i];
        ReportInput row{plain_caption(f.caption), std::string(f.symbol), text, "", "", "", {}};
        row.symbol_math = symbol_math(f.symbol);
        // Only the shown text becomes a placeholder; the value is still read from the real empty
        // text.
        if (text.empty())
            row.text = "（空）";
        std::vector<std::string> notes;
        if (f.reading == Reading::Text) {
            row.value = text;
        } else if (f.reading == Reading::Unused) {
            row.value = "—";
            notes.push_back(f.test == Test::None ? "不参与计算" : "仅校验，不参与计算");
        } else if (const std::optional<double> v = value_read(f, text)) {
            // A scaled field shows the scaled value in its scaled unit, with the typed figure and
            // the factor as a note. For example, 2.5 with scale 1000 shows 2500 and the note "2.5
            // unit × 1000".
            const double used = *v * f.scale;
            row.value = report::exact_figure(used);
            row.unit = std::string(f.scale != 1 ? f.scaled_unit : f.unit);
            if (f.scale != 1)
                notes.push_back(report::exact_figure(*v) + " " + std::string(f.unit) + " × " +
                                report::exact_figure(f.scale));
        } else {
            row.value = "—";
        }
        // A partly read field adds a note with the value taken from its leading number.
        for (const Note& n : result.notes)
            if (n.field == f.object)
                notes.push_back("输入“" + text + "”，按 " + report::exact_figure(n.value) +
                                " 计算 — 仅读取开头的数字");
        row.note = join_nonempty(notes, "；");
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> caution_lines(const Check& check, const CheckInput& input,
                                       const CheckResult& result)
{
    std::vector<std::string> lines;
    for (const Warning& warning : result.warnings) {
        // Each warning names one of this check's fields; its index gives the caption and the typed
        // text.
        const std::size_t i = *check.field_named(warning.field);
        const FieldSpec& f = check.fields[i];
        std::string line = plain_caption(f.caption) + "：" + std::string(warning.text);
        // A field beyond the input's texts gives no value, and the line then leaves out the
        // bracketed symbol.
        const std::optional<double> v =
            i < input.texts.size() ? value_read(f, input.texts[i]) : std::nullopt;
        if (v && !f.symbol.empty())
            line += "（" + std::string(f.symbol) + " = " + number_text(*v) +
                    (f.unit.empty() ? "" : " " + std::string(f.unit)) + "）";
        lines.push_back(std::move(line));
    }
    return lines;
}

bool values_work_out(const ReportEquation& eq)
{
    // A line without a formula counts as working out; a line with one also needs a value.
    if (eq.formula.empty())
        return true;
    if (!eq.value)
        return false;
    // If work_out cannot parse or evaluate the figures, the line does not work out.
    const std::optional<Worked> worked = work_out(eq.values_math);
    if (!worked)
        return false;
    // Rounding is measured against the figures the result came from.
    const double r = *eq.value;
    // The tolerance is relative to the larger of the result and the scale work_out reports. The
    // equality test covers infinities, whose difference is NaN.
    return std::fabs(worked->value - r) <= 1e-9 * std::max(std::fabs(r), worked->scale) ||
           worked->value == r;
}

Report make_report(const Check& check, const CheckInput& input, const Outcome& outcome,
                   const ReportHeader& header)
{
    Report report;
    report.title = std::string(check.report_title);
    report.header = report_header_lines(header);
    report.inputs = report_inputs(check, input, outcome.result);
    report.program = std::string("Varnock ") + VARNOCK_VERSION;

    // The writer must exist before write_report runs, and its steps, conclusion and summary are
    // taken out only afterwards.
    report::StepWriter w(check, input, outcome);
    check.write_report(w, report);
    report.steps = w.take_steps();
    report.conclusion = std::move(w.conclusion());
    report.summary = std::move(w.summary());
    // The verdict as the window writes it, with its colour.
    for (const FieldWrite& write : outcome.result.writes)
        if (write.colour) {
            report.conclusion.verdict = write.text;
            report.conclusion.colour = write.colour;
        }
    report.conclusion.warning = outcome.warning;
    report.conclusion.cautions = caution_lines(check, input, outcome.result);
    return report;
}

namespace report {

StepWriter::StepWriter(const Check& check, const CheckInput& input, const Outcome& outcome)
    : m_check(check), m_input(input), m_outcome(outcome), m_choices(check.chosen(input.choices))
{
    // Inputs as the formulas take them, written exactly; then what the
    // calculation computed.
    for (std::size_t i = 0; i < check.fields.size() && i < input.texts.size(); ++i) {
        const FieldSpec& f = check.fields[i];
        // Fields without a symbol, or not used under the current choices, give no value.
        if (f.symbol.empty() || !check.used(i, input))
            continue;
        if (const std::optional<double> v = value_read(f, input.texts[i]))
            m_values.insert_or_assign(std::string(f.symbol), Value{*v * f.scale, true});
    }
    // try_emplace keeps an input's value over a detail of the same symbol, and details win over
    // extras with the same key.
    for (const auto* list : {&outcome.result.details, &outcome.extra})
        for (const Quantity& q : *list)
            m_values.try_emplace(std::string(q.symbol), Value{q.value, false});
    // With duplicate keys, emplace keeps the first symbol.
    for (const ReportSymbol& named : check.symbols)
        m_names.emplace(named.key, named.symbol);
}

const std::string& StepWriter::text(Field field) const { return m_input.texts.at(field); }

int StepWriter::choice(std::size_t group) const { return m_choices.at(group); }

// Reads the field's text again, so this is the value before scaling, while value() gives the
// scaled one. It returns NaN when no field has the symbol or the text gives no value.
double StepWriter::typed(std::string_view symbol) const
{
    for (std::size_t i = 0; i < m_check.fields.size() && i < m_input.texts.size(); ++i)
        if (m_check.fields[i].symbol == symbol)
            return value_read(m_check.fields[i], m_input.texts[i]).value_or(std::nan(""));
    return std::nan("");
}

bool StepWriter::has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

// Unknown keys give NaN, so arithmetic on them carries NaN through instead of stopping.
double StepWriter::value(std::string_view key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? std::nan("") : it->second.value;
}

void StepWriter::set(std::string_view key, double value, bool exact)
{
    m_values.insert_or_assign(std::string(key), Value{value, exact});
}

void StepWriter::name(std::string_view key, std::string_view symbol)
{
    m_names.insert_or_assign(std::string(key), std::string(symbol));
}

std::string StepWriter::symbol(std::string_view key) const
{
    const auto it = m_names.find(key);
    return it == m_names.end() ? std::string(key) : it->second;
}

// Inputs print exactly, computed values through report_figure, and an unknown key prints a dash.
std::string StepWriter::figure(std::string_view key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end())
        return "—";
    const Value& v = it->second;
    return v.exact ? exact_figure(v.value) : report_figure(v.value);
}

namespace {

// Calls `put` for each {key} of the template and `plain` for the text between.
template <class Key, class Plain>
void expand(std::string_view formula, const Key& put, const Plain& plain)
{
    // If either brace is missing, the rest becomes plain text. For example, "a{b}c" calls
    // plain("a"), then put("b"), then plain("c").
    while (!formula.empty()) {
        const std::size_t open = formula.find('{');
        const std::size_t close = formula.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            plain(formula);
            return;
        }
        plain(formula.substr(0, open));
        put(formula.substr(open + 1, close - open - 1));
        formula.remove_prefix(close + 1);
    }
}

} // namespace

std::string StepWriter::symbols(std::string_view formula) const
{
    std::string out;
    expand(
        formula, [&](std::string_view key) { out += symbol(key); },
        [&](std::string_view text) { out += text; });
    return out;
}

namespace {

// A negative value, or one written with a power of ten, stands in
// parentheses inside a formula.
bool bracketed(const std::string& figure)
{
    // Looks for the Unicode minus sign, not the ASCII hyphen.
    return figure.starts_with("−") || figure.find("×10") != std::string::npos;
}

} // namespace

std::string StepWriter::values(std::string_view formula) const
{
    std::string out;
    expand(
        formula,
        [&](std::string_view key) {
            const std::string f = figure(key);
            // −3 becomes (−3), so that a·(−3) does not read as a subtraction.
            out += bracketed(f) ? "(" + f + ")" : f;
        },
        [&](std::string_view text) {
            // Products are written with "×" once values stand in them.
            std::string t(text);
            // strlen gives the middle dot's byte length, so "2·{t}" with t = 20 prints 2×20.
            for (std::size_t at; (at = t.find("·")) != std::string::npos;)
                t.replace(at, std::strlen("·"), "×");
            out += t;
        });
    return out;
}

// note, equation and result all append to the last step, so step() must come first.
void StepWriter::step(std::string name) { m_steps.push_back({std::move(name), {}, {}}); }

void StepWriter::note(std::string line) { m_steps.back().notes.push_back(std::move(line)); }

ReportEquation& StepWriter::equation(std::string_view key, std::string_view formula,
                                     std::string_view unit)
{
    // Brackets that change nothing are dropped once, and all four renderings come from that same
    // text.
    const std::string hand = without_idle_brackets(formula);
    ReportEquation& eq = result(key, unit);
    eq.formula = symbols(hand);
    eq.values = values(hand);
    eq.formula_math =
        parse_formula(
            hand, [this](std::string_view k) { return symbol_math(symbol(k)); }, false)
            .value_or(Math{});
    // Each leaf keeps the full value beside its printed figure when the key is known, for
    // values_work_out to recompute.
    eq.values_math = parse_formula(
                         hand,
                         [this](std::string_view k) {
                             const std::string f = figure(k);
                             Math m = figure_math(f);
                             if (bracketed(f))
                                 m = Math::node(Math::Kind::Paren, {std::move(m)});
                             if (has(k))
                                 m.value = value(k);
                             return m;
                         },
                         true)
                         .value_or(Math{});
    return eq;
}

ReportEquation& StepWriter::result(std::string_view key, std::string_view unit)
{
    // result makes a line with no formula; equation builds on it and fills in the formula parts.
    ReportEquation eq;
    eq.symbol = symbol(key);
    eq.result = figure(key);
    if (has(key))
        eq.value = value(key);
    eq.symbol_math = symbol_math(eq.symbol);
    eq.result_math = result_math(eq.result, unit);
    if (!unit.empty())
        eq.result += " " + std::string(unit);
    // The returned reference points into the step's list, and the next equation in the same step
    // may reallocate it. Callers therefore set .shown at once.
    return m_steps.back().equations.emplace_back(std::move(eq));
}

std::string_view relation(double a, double b)
{
    // NaN compares neither less nor greater, so any NaN gives "=".
    if (a < b)
        return "<";
    if (a > b)
        return ">";
    return "=";
}

std::pair<std::string, std::string> figures_apart(double a, double b)
{
    // Keeps `digits` significant figures by printing in scientific form and reading the text back.
    auto rounded = [](double v, int digits) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
        return std::strtod(buf, nullptr);
    };
    int digits = 5;
    // Adds digits from five until the rounded pair compares like the true pair, up to 17. For
    // example, 0.999996 against 1 rounds to equal at five digits, so six are used.
    while (digits < 17 && relation(rounded(a, digits), rounded(b, digits)) != relation(a, b))
        ++digits;
    return {report_figure(a, digits), report_figure(b, digits)};
}

// number_text's output, with its minus turned into the typographic sign.
std::string exact_figure(double value) { return with_minus_sign(number_text(value)); }

} // namespace report

} // namespace varnock
