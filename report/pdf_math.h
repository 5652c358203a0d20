#pragma once
// Formulas typeset for the PDF report as a hand calculation writes them, and
// an equation's parts set on lines that break before an "=".
#include <QFont>
#include <QPointF>

#include <functional>

#include "core/report.h"
#include "report/pdf_page.h"

class QPainter;
class QPaintDevice;

namespace varnock::pdf {

// A typeset piece of a formula: its size about its baseline, and how to
// paint it with the left end of its baseline at a point.
struct MathBox {
    double width = 0, ascent = 0, descent = 0;
    std::function<void(QPainter&, QPointF)> paint = [](QPainter&, QPointF) {};
};

// A formula tree typeset in a face on a device.
MathBox typesetMath(const Math& m, const QFont& font, QPaintDevice* device);

// One equation typeset, symbol = formula = values = result, broken before
// an "=" where the line is full, the lines after the first lined up under its
// "=". A part wider than a line on its own is set smaller; an equation that
// has no trees, or would be set too small, is written as its text.
void addEquation(Sheet& s, const ReportEquation& eq);

} // namespace varnock::pdf
