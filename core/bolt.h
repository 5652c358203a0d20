#pragma once
// Strength of a group of high-strength bolts (grades 8.8S and 10.9S, metric
// coarse threads M3 to M36), in pure tension or in a friction connection.
#include <optional>
#include <string_view>

#include "core/check.h"

namespace varnock {

const Check& bolt_check();

enum class BoltCase { Tension, Friction };

// Coarse pitch in mm of the metric thread whose nominal diameter equals d
// exactly; nullopt for a diameter outside the table.
std::optional<double> coarse_thread_pitch(double d);

// Yield strength in N/mm² of a grade text ("8.8S" or "10.9S", by exact text
// equality); nullopt for any other text.
std::optional<double> bolt_yield_strength(std::string_view grade);

// Writes Text5 (verdict line) with its colour. Details, in the order
// computed: W_load, pitch, d1, Q, F, A, sigma, allowable, K_actual and, only
// when the bolts fail, N.
inline CheckResult check_bolt_strength(const CheckInput& in, Depth depth = Depth::Quantities)
{
    return bolt_check().run(in, depth).result;
}

} // namespace varnock
