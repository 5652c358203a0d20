#pragma once
// The one renderer of the calculation report: lays a Report out on pages of
// any paged device (a PDF writer, a printer) as real text and vector
// drawing, with a footer naming the program and the page, the title, project
// and lift number repeated above the pages after the first, and a signature
// block at the end.
// Used by the windows and by varnock-cli; needs Qt's GUI module only. Its
// parts: the page model (pdf_page), formulas (pdf_math), tables
// (pdf_tables), drawings (pdf_drawing), a report's body (pdf_body) and the
// lift's cover and summary (pdf_lift).
#include <QByteArray>
#include <QString>

#include "core/lift_report.h"

class QPagedPaintDevice;

namespace varnock {

// Paints the report on the device, a page after another; the device keeps
// its page size (a PDF writer is set to A4 portrait). False when the painter
// cannot start on the device.
bool paint_report(const Report& report, QPagedPaintDevice& device);

// Writes the report as an A4 PDF file, replacing the file only once it is
// complete. An empty text on success, else what went wrong.
QString write_report_pdf(const Report& report, const QString& path);

// The report of a whole lift: a cover with the header block and the items,
// the summary table, each item's report as a numbered section, each on pages
// of its own, and the signature block; every page with a short header.
bool paint_lift_report(const LiftReport& lift, QPagedPaintDevice& device);
QString write_lift_report_pdf(const LiftReport& lift, const QString& path);

// A report's drawing as the PDF draws it, as a PNG `width_mm` wide and
// kDrawingPictureFootMm (report/report_docx.h) higher than the drawing at
// `dpi` dots per inch, for the Word file.
QByteArray report_drawing_png(const ReportDrawing& drawing, double width_mm, int dpi);

// The report's fonts: Latin and Greek in one serif face (Liberation Serif,
// metrically Times New Roman, whose l, 1, O and 0 differ, and whose σ is as
// wide as the letters around it), then the Song faces for the Chinese.
QStringList report_font_families();

} // namespace varnock
