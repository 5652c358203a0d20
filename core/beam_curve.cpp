/*
 * Turns a beam model into lines to draw. curve_reference gives three signed deflections by fixed
 * formulas, and only their largest magnitude sets the vertical scale. deflection_samples evaluates
 * the beam at 501 evenly spaced positions. plot_deflection_curve maps those samples to twips
 * inside 200-twip margins and rounds every coordinate through float. The overload taking x calls
 * the plain one, rebuilds the same horizontal scale and appends a vertical mark.
 */
#include "core/beam_curve.h"

#include <cmath>

#include "core/power.h"

namespace varnock {

namespace {

// A value beyond the float range becomes infinite here, which all_finite then rejects.
double single(double v) { return static_cast<double>(static_cast<float>(v)); }

bool all_finite(const CurveLine& l)
{
    return std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2);
}

} // namespace

CurveReference curve_reference(const BeamModel& m)
{
    // The middle of the span is measured from the left support as L2 / 2,
    // and the point case always takes the formula between the left support
    // and p2 there, wherever p2 stands.
    const double xm = m.L1 + m.L2 / 2;
    CurveReference r;
    if (m.load_case == BeamCase::Point) {
        // Each reference is a deflection times EI, taken from the region formulas at a fixed x,
        // then divided by EI.
        r.fL = m.D1 / m.EI;
        r.fR = (m.C3 * m.Lt + m.D2) / m.EI;
        r.fM =
            (((((-m.P1) * whole_power<3>(xm - m.L4)) / 6 + (m.RA * whole_power<3>(m.L2 / 2)) / 6) +
              m.C1 * xm) +
             m.C2) /
            m.EI;
    } else {
        r.fL = m.C2 / m.EI;
        r.fR = (m.C3 * m.Lt + m.C4) / m.EI;
        r.fM = (((((-m.q) * whole_power<4>(xm)) / 24 + (m.RA * whole_power<3>(m.L2 / 2)) / 6) +
                 m.C1 * xm) +
                m.C2) /
               m.EI;
    }
    return r;
}

double curve_sample_position(const BeamModel& m, int j) { return (m.Lt * j) / kCurveSegments; }

std::vector<double> deflection_samples(const BeamModel& m)
{
    std::vector<double> samples(kCurveSegments + 1);
    // Starting at 0 means a position before any region yields 0; a later out-of-region position
    // repeats the previous sample.
    double last = 0;
    for (int j = 0; j <= kCurveSegments; ++j) {
        const double x = curve_sample_position(m, j);
        if (beam_region(m, x))
            last = beam_deflection(m, x);
        samples[j] = last;
    }
    return samples;
}

CurveDrawing plot_deflection_curve(const BeamModel& m, double width, double height)
{
    const CurveReference ref = curve_reference(m);
    const double fL = std::fabs(ref.fL);
    const double fR = std::fabs(ref.fR);
    const double fM = std::fabs(ref.fM);
    double fmax = fL;
    if (fR > fmax)
        fmax = fR;
    if (fM > fmax)
        fmax = fM;

    const double x0 = 200;
    // y0 is the vertical middle of the inner area. For height 2000 it is (1600 / 2) + 200 = 1000.
    const double y0 = single(((height - 400) / 2) + 200);
    const double xe = single(width - 200);
    const double yt = 200;
    const double yb = single(height - 200);
    // hs is in twips per mm. For width 5400 and Lt 2500 it is 5000 / 2500 = 2.
    const double hs = single(width - 400) / m.Lt;

    CurveDrawing curve;
    curve.axes.push_back({x0, y0, xe, y0});
    curve.axes.push_back({x0, yt, x0, yb});

    // A non-finite reference or horizontal scale leaves only the two axes.
    if (!std::isfinite(fL) || !std::isfinite(fR) || !std::isfinite(fM) || !std::isfinite(hs))
        return curve;
    double vs = 0; // nothing to scale: the curve lies on the axis
    if (fmax > 0) {
        // For height 2000 and fmax 4 mm: the uniform case gives 1600 * 0.5 / 4 = 200 twips per mm,
        // and the point case gives 1400 / 8 = 175.
        if (m.load_case == BeamCase::Uniform)
            vs = ((height - 400) * 0.5) / fmax;
        else
            vs = single(height - 600) / (2 * fmax);
        if (!std::isfinite(vs))
            return curve;
    }

    const std::vector<double> y = deflection_samples(m);
    curve.segments.reserve(kCurveSegments);
    for (int j = 1; j <= kCurveSegments; ++j) {
        const double xa = curve_sample_position(m, j - 1);
        const double xb = curve_sample_position(m, j);
        // y is subtracted because surface y grows downward while deflection is positive upward.
        const CurveLine line{single(x0 + xa * hs), single(y0 - y[j - 1] * vs), single(x0 + xb * hs),
                             single(y0 - y[j] * vs)};
        if (all_finite(line))
            curve.segments.push_back(line);
    }
    return curve;
}

CurveDrawing plot_deflection_curve(const BeamModel& m, double x, double width, double height)
{
    CurveDrawing curve = plot_deflection_curve(m, width, height);
    // This uses the same horizontal scale as the curve, so the mark lines up with the samples.
    const double hs = single(width - 400) / m.Lt;
    const CurveLine mark{single(200 + x * hs), 200, single(200 + x * hs), single(height - 200)};
    if (x >= 0 && x <= m.Lt && all_finite(mark))
        curve.marks.push_back(mark);
    return curve;
}

} // namespace varnock
