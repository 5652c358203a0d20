/*
 * Builds the report of a whole lift by running each item at sheet depth and turning it into a
 * summary row that carries its own report; the lift counts its input errors and failed verdicts.
 * An item whose result holds an error gets a stub report with only its inputs and the message, not
 * the full calculation.
 */
#include "core/lift_report.h"

#ifndef VARNOCK_VERSION
// With no version given at build time, the program line reads "Varnock " alone.
#define VARNOCK_VERSION ""
#endif

namespace varnock {

namespace {

// What the 注意 column shows: the beam's warning and each suspicious value,
// as the report's 注意 lines name them.
std::vector<std::string> warnings_of(const Check& check, const CheckInput& input,
                                     const Outcome& outcome)
{
    std::vector<std::string> out;
    if (outcome.warning)
        out.push_back(*outcome.warning);
    for (std::string& line : caution_lines(check, input, outcome.result))
        out.push_back(std::move(line));
    return out;
}

LiftRow make_row(const LiftItem& item, const ReportHeader& header)
{
    const Check& check = *item.check;
    const Outcome outcome = check.run(item.input, Depth::Sheet);
    const CheckResult& r = outcome.result;
    LiftRow row;
    row.name = item.name;
    row.check_title = std::string(check.title);
    row.verdict = r.verdict;
    row.warnings = warnings_of(check, item.input, outcome);
    // On an input error the row keeps a red stub report with comparison "—", so the summary table
    // still has every cell for it.
    if (r.error) {
        row.input_error = true;
        row.conclusion = "输入错误：" + error_line(*r.error);
        row.colour = Colour::Red;
        Report& rep = row.report;
        rep.title = std::string(check.report_title);
        rep.inputs = report_inputs(check, item.input, r);
        rep.conclusion.lines.push_back("输入有误，未完成计算。");
        rep.conclusion.verdict = row.conclusion;
        rep.conclusion.colour = Colour::Red;
        rep.summary.comparison = "—";
        row.summary = rep.summary;
        return row;
    }
    row.report = make_report(check, item.input, outcome, header);
    row.summary = row.report.summary;
    // A check that gives no verdict leaves it empty; the row then shows kNoVerdict.
    row.conclusion = row.report.conclusion.verdict.empty() ? std::string(kNoVerdict)
                                                           : row.report.conclusion.verdict;
    row.colour = row.report.conclusion.colour;
    return row;
}

} // namespace

std::string error_line(const InputError& error)
{
    std::string line(error.first);
    // The second part is appended directly after the first, with no separator.
    if (error.second)
        line += std::string(*error.second);
    return line;
}

LiftReport make_lift_report(std::span<const LiftItem> items, const LiftHeader& header,
                            const std::string& date)
{
    LiftReport lift;
    lift.title = std::string(kLiftReportTitle);
    // The same header, with the export date, goes into every item's report.
    const ReportHeader each{header.project, header.lift, header.designer,
                            header.checker, date,        header.approver};
    lift.header = report_header_lines(each);
    lift.date = date;
    lift.program = std::string("Varnock ") + VARNOCK_VERSION;
    for (const LiftItem& item : items) {
        LiftRow row = make_row(item, each);
        lift.input_errors += row.input_error ? 1 : 0;
        lift.failed += row.verdict == Verdict::Failed ? 1 : 0;
        lift.rows.push_back(std::move(row));
    }
    return lift;
}

std::string LiftRow::notes() const
{
    std::string joined;
    // The warnings are joined by a full-width semicolon; with no warnings the cell is empty.
    for (const std::string& w : warnings)
        joined += (joined.empty() ? "" : "；") + w;
    return joined;
}

} // namespace varnock
