#pragma once
// The Word form of the report with the beam's picture drawn by the PDF
// renderer's painter: what the windows and varnock-cli write for .docx.
#include <QString>

#include "core/report.h"

namespace varnock {

// Writes the report as a .docx file; an empty text on success, else what
// went wrong.
QString write_report_word(const Report& report, const QString& path);

} // namespace varnock
