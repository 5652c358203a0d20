#pragma once
// Compression and bending of a tubular Q235 spreader beam hung from a hook by
// two ropes and loaded at two lower lugs.
#include <string>
#include <string_view>

#include "core/check.h"
#include "core/outcome.h"

namespace varnock {

// Stability coefficient for a slenderness 0 <= lambda <= 120, by rows of 10
// with no interpolation; an exact multiple of 10 takes its own row. Outside
// that range there is no coefficient: NaN.
double stability_coefficient(double lambda);

// The field texts, as spreader_check() describes them (every one read through
// leading_value); a new record holds their default texts. SpreaderInput owns
// its texts, SpreaderView sees texts kept elsewhere.
template <class T> struct SpreaderRecord {
    using Text = T;
    Text safety;        // K
    Text lower_spacing; // L
    Text rope_length;   // L1
    Text upper_spacing; // L2 (also the buckling length)
    Text h1;            // validated only
    Text h2;
    Text diameter; // D
    Text wall;     // b
    Text load;     // P (tonnes)
    SpreaderRecord();
};
using SpreaderInput = SpreaderRecord<std::string>;
using SpreaderView = SpreaderRecord<FieldText>;

// Writes Text1 with its colour: the actual safety factor in blue, or the
// governing stress and the slenderness in red.
// Details, in the order computed: allowable, d, i, lambda, s, c, alpha, I, W,
// M (only when L != L2), sigma_M, N, A, phi (only when lambda <= 120),
// sigma_N, sigma.
// Inputs that leave no defined result end with the input-error message: a
// field whose value reads as infinite, a safety factor of 0, h2 equal to L2, a rope triangle that
// does not exist or is flat, a wall as thick as the tube's diameter or thicker (no section), a
// passing beam without stress, and any step leaving the double range.
CheckResult check_spreader_beam(const SpreaderView& in, Depth depth = Depth::Quantities);
CheckResult check_spreader_beam(const SpreaderInput& in);

} // namespace varnock
