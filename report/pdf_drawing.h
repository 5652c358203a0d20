#pragma once
// A report's drawing painted with Qt: on the PDF's page, and as the picture
// the Word file holds.
#include <QFont>
#include <QRectF>

#include "core/report_drawing.h"

class QPainter;

namespace varnock::pdf {

// Paints the drawing's parts in order on `area` (as wide as the page's text,
// as high as the drawing), `dpmm` device units to the millimetre, its labels
// in `font`.
void paintDrawing(QPainter& p, const ReportDrawing& drawing, QRectF area, double dpmm,
                  const QFont& font);

} // namespace varnock::pdf
