#pragma once
// The Word form of the report with its drawing pictured by the PDF
// renderer's painter: what the windows and varnock-cli write for .docx.
#include <QString>

#include "core/lift_report.h"

namespace varnock {

// Writes the report as a .docx file; an empty text on success, else what
// went wrong.
QString write_report_word(const Report& report, const QString& path);

// The same for the report of a whole lift.
QString write_lift_report_word(const LiftReport& lift, const QString& path);

} // namespace varnock
