#pragma once
// --report FILE.pdf or FILE.docx: the calculation report of one case, drawn by the report
// renderer, which is loaded from its module only now.
#include <string>

#include "core/lift_report.h"

namespace varnock::cli {

// Today's date, "2026-12-13", for the report's header.
std::string today();

// Writes the report; empty on success, else what went wrong.
std::string write_report_file(const Report& report, const std::string& path);

// Writes the lift's report, PDF or Word by the file's extension; empty on
// success, else what went wrong.
std::string write_lift_report_file(const LiftReport& lift, const std::string& path);

// The module's entry points: a PDF, or a Word file for a name ending in
// ".docx" in any case.
using WriteReport = bool (*)(const Report& report, const char* path, std::string& error);
inline constexpr const char* kWriteReportPdf = "varnock_write_report_pdf";
inline constexpr const char* kWriteReportDocx = "varnock_write_report_docx";
using WriteLift = bool (*)(const LiftReport& lift, const char* path, std::string& error);
inline constexpr const char* kWriteLiftPdf = "varnock_write_lift_pdf";
inline constexpr const char* kWriteLiftDocx = "varnock_write_lift_docx";

} // namespace varnock::cli
