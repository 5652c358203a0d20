#pragma once
// --report FILE.pdf: the calculation report of one case, drawn by the report
// renderer, which is loaded from its module only now.
#include <string>

#include "core/report.h"

namespace varnock::cli {

// Today's date, "2026-12-13", for the report's header.
std::string today();

// Writes the report; empty on success, else what went wrong.
std::string write_report_file(const Report& report, const std::string& path);

// The module's entry point.
using WriteReportPdf = bool (*)(const Report& report, const char* path, std::string& error);
inline constexpr const char* kWriteReportPdf = "varnock_write_report_pdf";

} // namespace varnock::cli
