#pragma once
// How each check's builder writes its steps and its conclusion: formulas are
// written once, as templates in which {key} stands for a quantity, and come
// out twice, with the quantities' symbols and with their values put in
// ("(2·{R} − {d})·{t}" gives "(2·R − d)·t" and "(2×60 − 40)×20").
//
// A key is an input's symbol (its value as the formulas take it, scaled) or
// a detail of the outcome; inputs are written exactly as read, computed
// figures at five significant digits.
#include <map>
#include <string>
#include <string_view>

#include "core/report.h"

namespace varnock::report {

class StepWriter {
public:
    StepWriter(const Check& check, const CheckInput& input, const Outcome& outcome);

    const Check& check() const { return m_check; }
    const CheckInput& input() const { return m_input; }
    const Outcome& outcome() const { return m_outcome; }

    // The text of a field.
    const std::string& text(Field field) const;
    // The selected item of a group of option buttons, as the calculation
    // takes it (a lapped lug weld is a fillet weld).
    int choice(std::size_t group) const;

    // The value of an input as typed, before any scale, by its symbol.
    double typed(std::string_view symbol) const;

    bool has(std::string_view key) const;
    double value(std::string_view key) const;
    // A quantity the report works out itself (a distance, an angle in
    // degrees); `exact` when it is to be written in full.
    void set(std::string_view key, double value, bool exact = false);
    // How a key is written in formulas from here on, where the case decides
    // it ("stress" as "τ" for a fillet weld); the check's own symbols name
    // the rest.
    void name(std::string_view key, std::string_view symbol);
    std::string symbol(std::string_view key) const;
    // The value of a key as formulas write it.
    std::string figure(std::string_view key) const;

    // A template with the symbols, and with the values put in.
    std::string symbols(std::string_view formula) const;
    std::string values(std::string_view formula) const;

    // Starts the next step.
    void step(std::string name);
    void note(std::string line);
    // key = formula = values = value unit.
    ReportEquation& equation(std::string_view key, std::string_view formula, std::string_view unit);
    // key = value unit, for a value looked up or taken over.
    ReportEquation& result(std::string_view key, std::string_view unit);

    ReportConclusion& conclusion() { return m_conclusion; }
    // The line of a summary table.
    ReportSummary& summary() { return m_summary; }
    std::vector<ReportStep> take_steps() { return std::move(m_steps); }

private:
    struct Value {
        double value;
        bool exact;
    };
    const Check& m_check;
    const CheckInput& m_input;
    const Outcome& m_outcome;
    std::vector<int> m_choices;
    std::map<std::string, Value, std::less<>> m_values;
    std::map<std::string, std::string, std::less<>> m_names;
    std::vector<ReportStep> m_steps;
    ReportConclusion m_conclusion;
    ReportSummary m_summary;
};

// a and b, each written with as many significant digits (five at least) as
// it takes for the written figures to compare as the values do.
std::pair<std::string, std::string> figures_apart(double a, double b);
// "<", "=" or ">".
std::string_view relation(double a, double b);
// A value exactly as read: number_text, with the minus sign "−".
std::string exact_figure(double value);

// "16 < t ≤ 40", "t ≤ 16" or "t > 50": the row of a table a value fell in.
std::string band(double above, double upto, std::string_view symbol);
// "a = 5.8776 < b = 5.9": two values with enough digits to tell them apart.
std::string compared(std::string_view a_name, double a, std::string_view b_name, double b,
                     std::string_view unit = {});
// "a − b = 5.8776 − 5.9 = −0.022449 < 0".
std::string difference(std::string_view a_name, double a, std::string_view b_name, double b);
// A summary whose utilisation is used / limit, written with enough digits to
// compare with 1 as the value does; "—" when the limit is not above 0.
ReportSummary ratio_summary(std::string comparison, double used, double limit);
// What the window shows in a result box.
std::string window_text(const StepWriter& w, Box box);
// The caption of the selected item of a group of option buttons.
std::string item_caption(const StepWriter& w, std::size_t group);

} // namespace varnock::report
