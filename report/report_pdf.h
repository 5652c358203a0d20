#pragma once
// The one renderer of the calculation report: lays a Report out on pages of
// any paged device (a PDF writer, a printer) as real text and vector
// drawing, in the Song font, with a footer naming the program and the page.
// Used by the windows and by varnock-cli; needs Qt's GUI module only.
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

// The beam's load diagram and curve as the PDF draws them, as a PNG of the
// given size in millimetres at `dpi` dots per inch, for the Word file.
QByteArray report_plot_png(const ReportPlot& plot, double width_mm, double height_mm, int dpi);

// The report's fonts: Song (宋体), then Inconsolata for Latin (its half-width
// l, 1, I, O and 0 all differ, where the Song faces' own l and 1 look alike),
// then the CJK fonts of the system, which draw the Chinese.
QStringList report_font_families();

} // namespace varnock
