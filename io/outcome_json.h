#pragma once
// One case's outcome as JSON, the one form `varnock-cli CHECK --json` prints
// and the page reads:
//   {"check", "results": [{"field", "text", "colour"?}], "message": [first,
//    second] | null, "details": {symbol: value}, "warning"? (checks that
//    warn), "notes": [{"field", "option", "text", "value", "note"}],
//    "warnings": [{"field", "text"}]}
// Scripts rely on these keys.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/check.h"

namespace varnock::io {

// "blue" or "red", as the JSON names a verdict's colour.
std::string_view colour_name(Colour colour);

// The JSON object of one case.
nlohmann::ordered_json outcome_json(const Check& check, const CheckInput& input,
                                    const Outcome& outcome);

// The same on one line, with its line end.
std::string outcome_json_line(const Check& check, const CheckInput& input, const Outcome& outcome);

} // namespace varnock::io
