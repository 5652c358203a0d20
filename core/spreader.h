#pragma once
// Compression and bending of a tubular Q235 spreader beam hung from a hook by
// two ropes and loaded at two lower lugs.
#include "core/check.h"

namespace varnock {

const Check& spreader_check();

// Stability coefficient for a slenderness 0 <= lambda <= 120, by rows of 10
// with no interpolation; an exact multiple of 10 takes its own row. Outside
// that range there is no coefficient: NaN.
double stability_coefficient(double lambda);

// Writes Text1 with its colour: the actual safety factor in blue, or the
// governing stress and the slenderness in red.
// Details, in the order computed: allowable, d, i, lambda, s, c, alpha, I, W,
// M (only when L != L2), sigma_M, N, A, phi (only when lambda <= 120),
// sigma_N, sigma.
// Inputs that leave no defined result end with the input-error message: a
// field whose value reads as infinite, a safety factor of 0, h2 equal to L2, a rope triangle that
// does not exist or is flat, a wall as thick as the tube's diameter or thicker (no section), a
// passing beam without stress, and any step leaving the double range.
inline CheckResult check_spreader_beam(const CheckInput& in, Depth depth = Depth::Quantities)
{
    return spreader_check().run(in, depth).result;
}

} // namespace varnock
