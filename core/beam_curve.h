#pragma once
// The whole deflection curve of a beam as straight lines on a drawing surface:
// a horizontal axis for the undeformed beam, a vertical axis at its left end,
// and 500 joined segments through 501 equally spaced samples.
//
// Units: the surface is measured in twips (1/1440 inch), origin at the top-left
// corner of its inner area, y growing downward, so that the margins 200, 400
// and 600 keep their sizes. A window with 15 twips to the pixel passes its
// inner size in pixels times 15 and divides every coordinate by 15.
#include <vector>

#include "core/beam.h"

namespace varnock {

constexpr int kCurveSegments = 500;

// The deflections at the left end, the right end and the middle of the span
// by the fixed formulas the vertical scale has always used (signed, in mm).
struct CurveReference {
    double fL, fR, fM;
};
CurveReference curve_reference(const BeamModel& m);

// Sample position j (0..500): (Lt * j) / 500.
double curve_sample_position(const BeamModel& m, int j);

// The 501 sample deflections in mm. A position in no region (only the last
// can overshoot Lt by rounding) repeats the sample before it.
std::vector<double> deflection_samples(const BeamModel& m);

// The lines to draw on a surface of the given inner width and height (twips).
// The largest reference deflection fills half the height less the margins
// (uniform case) or 100 twips less (point case). When all three reference
// deflections are 0 (every point load 0) the curve lies flat on the
// horizontal axis. When a reference deflection or a scale is not finite only
// the axes are drawn; a segment whose end does not fit a single-precision
// value is left out.
CurveDrawing plot_deflection_curve(const BeamModel& m, double width, double height);

// The same, with the position x marked by a vertical line at the curve's
// horizontal scale, from the top margin to the bottom one, when x lies on
// the beam and the scale is finite.
CurveDrawing plot_deflection_curve(const BeamModel& m, double x, double width, double height);

} // namespace varnock
