#pragma once
// The calculation report of a whole lift: several checks handed in as one,
// with one header and signature block, a summary table that tells at a
// glance which checks pass and by what margin, and each check's own report
// behind it. Data only: the renderers lay it out. No item is left out: one
// whose inputs end with an input-error message keeps its row, with the
// message.
#include <span>
#include <string>
#include <vector>

#include "core/report.h"

namespace varnock {

// The header lines of a lift; an empty one stays a blank to fill in by hand.
struct LiftHeader {
    std::string project;  // 工程名称
    std::string lift;     // 吊装编号
    std::string designer; // 计算
    std::string checker;  // 校核
    std::string approver; // 审核
    bool operator==(const LiftHeader&) const = default;
};

// One check of the lift, under the name the user gave it ("主吊耳 A").
struct LiftItem {
    std::string name;
    const Check* check = nullptr;
    CheckInput input;
};

struct LiftRow {
    std::string name;
    std::string check_title; // 校核项目: the window's caption
    Verdict verdict = Verdict::None;
    bool input_error = false;
    ReportSummary summary;
    // The verdict as the window writes it, or the input-error message.
    std::string conclusion;
    std::optional<Colour> colour;
    // Suspicious inputs the calculation noted (注意).
    std::vector<std::string> warnings;
    // The item's report; after an input error, its inputs and the message.
    Report report;

    // The summary's 注意 cell: the warnings, one after another.
    std::string notes() const;
};

struct LiftReport {
    std::string title;              // "吊装计算书"
    std::vector<ReportLine> header; // 工程名称, 吊装编号, 计算, 校核, 审核, 日期
    std::string date;               // of the export
    std::vector<LiftRow> rows;
    int input_errors = 0, failed = 0;
    std::string program;
};

inline constexpr std::string_view kLiftReportTitle = "吊装计算书";
inline constexpr std::string_view kLiftSummaryHeading = "校核结果汇总";
inline constexpr std::string_view kLiftSummaryColumns[] = {"序号",   "名称", "校核项目", "判据",
                                                           "利用率", "结论", "注意"};
// What the summary's conclusion says of a check that gives no verdict.
inline constexpr std::string_view kNoVerdict = "仅计算，无判定";

// Runs every item and makes the report; `date` is the day of the export.
LiftReport make_lift_report(std::span<const LiftItem> items, const LiftHeader& header,
                            const std::string& date);

// The input-error message on one line.
std::string error_line(const InputError& error);

} // namespace varnock
