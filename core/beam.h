#pragma once
// Deflection and slope of a beam on two supports that overhangs both, under a
// uniform load over its whole length or up to three point loads.
//
// x runs in mm from the beam's left end; the supports stand at L1 and L1 + L2
// and the beam ends at (L1 + L2) + L3. Point loads act at L4, L4 + L5 and
// (L4 + L5) + L6. Loads act downward; deflections are upward positive and
// slopes positive when the beam rises towards larger x. Every region has its
// own closed polynomial; the evaluation order of every sum and product below
// is part of the result, so the formulas are written out step by step.
#include <optional>

#include "core/check.h"

namespace varnock {

const Check& beam_check();

enum class BeamCase { Uniform, Point };

struct BeamModel {
    BeamCase load_case = BeamCase::Uniform;
    double EI = 0; // N*mm^2, E already in N/mm^2
    double L1 = 0, L2 = 0, L3 = 0;
    double Lt = 0; // (L1 + L2) + L3
    double q = 0;  // N/mm, uniform case
    double L4 = 0, L5 = 0, L6 = 0;
    double P1 = 0, P2 = 0, P3 = 0; // N, point case
    // Derived by derive_beam_constants for the load case; D1 and D2 belong to
    // the point case only and stay 0 in the uniform case.
    double RA = 0;
    double C1 = 0, C2 = 0, C3 = 0, C4 = 0;
    double D1 = 0, D2 = 0;
};

// Fills Lt and the reaction and integration constants of the model's load
// case from EI, the dimensions and the loads.
void derive_beam_constants(BeamModel& m);

// The region of x (1..3 uniform, 1..6 point), tried in order, the first closed
// at both ends and the others open below; nullopt when x < 0 or x > Lt.
// Out-of-order point positions are not corrected: the first region whose test
// holds is taken.
std::optional<int> beam_region(const BeamModel& m, double x);

// Slope in radians and deflection in mm at x, by the formula of x's region;
// NaN when x lies in no region.
double beam_slope(const BeamModel& m, double x);
double beam_deflection(const BeamModel& m, double x);

// Radians to degrees with the divisor 3.1415926 the results have always used.
double beam_degrees(double radians);

struct BeamResult {
    // Writes Text15 (slope, degrees, 2 places) then Text14 (deflection, mm,
    // 1 place); the verdict stays None. Details: E, I, EI, L1, L2, L3, Lt,
    // then q or L4, L5, L6, P1, P2, P3, then RA, C1..C4 (and D1, D2), x,
    // theta_rad, theta (degrees) and f.
    CheckResult check;
    // Set once the model is built and finite, also when x is then rejected.
    std::optional<BeamModel> model;
    // True when both result boxes were written: the curve is to be drawn.
    bool computed = false;
};

// Validation, then the model (every field through leading_value), then x.
// A field of the chosen case whose value reads as infinite, or a model
// quantity that leaves the double range, gives the general input-error
// message before x is looked at; a slope or deflection that does so ends the
// calculation with it where it arises, so a slope already written stays.
BeamResult compute_beam_deflection(const CheckInput& in, Depth depth = Depth::Quantities);

// What a calculation sheet adds: the largest deflection (by magnitude) among
// the curve's 501 samples and where it lies (f_max, x_f_max), and a warning
// when the point loads do not stand in the order the formulas assume.
void add_beam_sheet(const BeamModel& m, Outcome& out);

} // namespace varnock
