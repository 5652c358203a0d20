/*
 * Turns a drawing's points into page coordinates for the renderers, in units of which `mm` make a
 * millimetre. drawing_x places scale values linearly between the margins' inner edges, or places a
 * share of the width. arrow_head gives the two back corners of a filled head.
 */
#include "core/report_drawing.h"

#include <algorithm>
#include <cmath>

namespace varnock {

double drawing_x(const ReportDrawing& drawing, const DrawingPoint& point, double left, double width,
                 double mm)
{
    // Off the scale, x is a share of the whole width, with no margins; 0.5 is the centre.
    if (!point.on_scale)
        return left + width * point.x + point.dx * mm;
    const DrawingScale& s = drawing.scale;
    const double start = left + s.margin * mm;
    const double end = (left + width) - s.margin * mm;
    const double span = s.to - s.from;
    double x = start;
    if (span > 0 && std::isfinite(span)) {
        const double value = std::isfinite(point.x) ? std::clamp(point.x, s.from, s.to) : s.from;
        // Scale 0 to 1000, margin 10 mm, width 170 mm, mm = 1: start = left + 10, end = left +
        // 160, so a value of 250 lies at left + 47.5.
        x = start + (value - s.from) * ((end - start) / span);
    }
    return x + point.dx * mm;
}

std::array<DrawingXY, 2> arrow_head(DrawingXY from, DrawingXY tip, double mm)
{
    const double dx = tip.x - from.x, dy = tip.y - from.y;
    const double length = std::hypot(dx, dy);
    // A zero, NaN or infinite length collapses the head onto the tip, so nothing is drawn beside
    // it.
    if (!(length > 0) || !std::isfinite(length))
        return {tip, tip};
    const double ux = dx / length, uy = dy / length;
    const double back = kArrowHeadLength * mm, half = kArrowHeadHalfWidth * mm;
    const DrawingXY base{tip.x - back * ux, tip.y - back * uy};
    // Across the arrow, to its left looking from the tip back to its tail
    // on the page (x to the right, y down).
    const double nx = -uy, ny = ux;
    return {DrawingXY{base.x + half * nx, base.y + half * ny},
            DrawingXY{base.x - half * nx, base.y - half * ny}};
}

} // namespace varnock
