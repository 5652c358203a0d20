#pragma once
// The calculation report (计算书) of one calculation, as data: everything a
// reviewer needs to follow each figure from the inputs to the verdict by hand
// and sign it. It is a pure function of the check's description, the input as
// typed, the outcome (run with sheet = true) and the header lines; the PDF
// renderer and the plain-text form only lay it out.
//
// Captions, symbols, units, default readings and scales come from the
// check's description; values from the outcome's details. Only the steps
// (a Chinese name, the formula in symbols, the same with the values put in,
// the result) are written here, one builder per check, in the order and
// grouping the calculation uses.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/check.h"
#include "core/formula.h"
#include "core/report_drawing.h"

namespace varnock {

// What the user gives for the header; an empty line stays a blank to be
// filled in by hand.
struct ReportHeader {
    std::string project;  // 工程名称
    std::string lift;     // 吊装编号
    std::string designer; // 计算
    std::string checker;  // 校核
    std::string date;     // 日期 of the calculation, "2026-12-13"
    std::string approver; // 审核
};

struct ReportLine {
    std::string label; // "工程名称"
    std::string value; // empty: a blank to sign
};

// One input as the calculation took it.
struct ReportInput {
    std::string caption; // "吊耳主板半径"
    std::string symbol;  // "R"
    std::string text;    // as typed
    std::string value;   // as used: the number, or the text a list field is compared by
    std::string unit;    // of the value used
    std::string note;    // how the value was taken, when that is not plain
    Math symbol_math;    // the symbol typeset; empty where there is none
};

// symbol = formula = values = result, each part left out when empty.
struct ReportEquation {
    std::string symbol;  // "A"
    std::string formula; // "(2·R − d)·t"
    std::string values;  // "(2×60 − 40)×20"
    std::string result;  // "1600 mm²"
    std::string shown;   // what the window shows for it, rounded as the window rounds

    // The same four for renderers that typeset. formula_math and values_math
    // are empty where the equation has no formula; result_math is empty
    // where it has no result.
    Math symbol_math;
    Math formula_math;
    Math values_math;
    Math result_math;
    // The result unrounded, which values_math evaluates to.
    std::optional<double> value;
};

struct ReportStep {
    std::string name;               // "净截面面积"
    std::vector<std::string> notes; // conditions and table look-ups, before the equations
    std::vector<ReportEquation> equations;
};

struct ReportConclusion {
    std::vector<std::string> lines; // the comparison that decides, with its figures
    std::string verdict;            // the window's words; empty where the window has none
    std::optional<Colour> colour;
    std::optional<std::string> warning;
    // Values taken although suspicious, listed under 注意 with their figures:
    // "安全系数：超出常用范围 2.5～3（K = 5）".
    std::vector<std::string> cautions;
};

// A check's line in a summary table of several: the comparison that decides,
// with its figures, and the utilisation (what is there over what is allowed).
struct ReportSummary {
    std::string comparison;        // "Q = 5.9 T > P = 5.8776 T"
    std::string utilisation = "—"; // its figure as written, "—" where there is none
    std::optional<double> ratio;   // its value
};

struct Report {
    std::string title;
    std::vector<ReportLine> header;
    std::vector<ReportInput> inputs;
    std::vector<ReportStep> steps;
    ReportConclusion conclusion;
    std::optional<ReportDrawing> drawing; // after the conclusion, where the check makes one
    ReportSummary summary;
    std::string program; // "Varnock 1.0.0"
};

inline constexpr std::string_view kReportInputsHeading = "一、输入参数";
inline constexpr std::string_view kReportStepsHeading = "二、计算过程";
inline constexpr std::string_view kReportConclusionHeading = "三、结论";
inline constexpr std::string_view kReportCautionsHeading = "注意：";
// A drawing's heading: this number, then its title.
inline constexpr std::string_view kReportDrawingNumber = "四、";
inline constexpr std::string_view kReportInputColumns[] = {"参数", "符号", "输入",
                                                           "取值", "单位", "说明"};

// The 注意 lines: each suspicious value's field by its caption, why, and the
// value read.
std::vector<std::string> caution_lines(const Check& check, const CheckInput& input,
                                       const CheckResult& result);

// Whether an equation's values tree works out to its unrounded result within
// 1e-9 relative; an equation without a formula does.
bool values_work_out(const ReportEquation& equation);

// The report of a calculation that ended without an input-error message.
Report make_report(const Check& check, const CheckInput& input, const Outcome& outcome,
                   const ReportHeader& header);

// The input rows of a report, also of a calculation that ended with an
// input-error message.
std::vector<ReportInput> report_inputs(const Check& check, const CheckInput& input,
                                       const CheckResult& result);

// The report as plain text (for the clipboard): the inputs table with tabs
// between its columns, so that it pastes into a table.
std::string report_text(const Report& report);

// A report's header lines, in order: 工程名称, 吊装编号, 计算, 校核, 审核, 日期.
std::vector<ReportLine> report_header_lines(const ReportHeader& header);

// The header lines that stand beside the title: on a lift's cover, and atop
// the pages after the first.
inline constexpr std::string_view kReportRunningLabels[] = {"工程名称", "吊装编号"};
inline bool is_running_label(std::string_view label)
{
    return std::find(std::begin(kReportRunningLabels), std::end(kReportRunningLabels), label) !=
           std::end(kReportRunningLabels);
}

// The signature block that ends a report: 计算, 校核, 审核 and 日期 from its
// header lines, each a blank to sign where it is empty.
std::vector<ReportLine> report_signatures(const std::vector<ReportLine>& header);
inline std::vector<ReportLine> report_signatures(const Report& report)
{
    return report_signatures(report.header);
}

// A default file name: the title, 工程名称 and 吊装编号 where given, and the
// date, "吊耳强度计算书_某化工装置_DZ-07_2026-12-13.pdf" (or with the extension
// given, ".docx").
std::string report_file_name(const Report& report, std::string_view extension = ".pdf");

// A file name of parts: those not empty joined by "_", each character a file
// name cannot hold (/ \ : * ? " < > | and control characters) made "_".
std::string file_name_of(const std::vector<std::string>& parts, std::string_view extension);

// The parts that are not empty, with the text between them.
std::string join_nonempty(const std::vector<std::string>& parts, std::string_view between);

// One equation on one line: "A = (2·R − d)·t = (2×60 − 40)×20 = 1600 mm²",
// with what the window shows after it.
std::string equation_text(const ReportEquation& equation);

// A computed figure at `digits` significant digits, plain decimal for
// magnitudes from 0.0001 up to 10⁷ (keeping every digit before the point)
// and "1.23×10⁻⁵" beyond; negative with the minus sign "−", as in the
// formulas around it.
std::string report_figure(double value, int digits = 5);

// A figure's leading "-" as the minus sign "−". Texts as typed and as the
// window shows them keep theirs.
std::string with_minus_sign(std::string figure);

} // namespace varnock
