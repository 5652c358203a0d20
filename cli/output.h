#pragma once
// The result lines and the calculation sheet of one case (its JSON object is
// io/outcome_json.h).
#include <string>

#include "core/check.h"

namespace varnock::cli {

// One line per result box written, in write order: caption, text and the
// unit label when the window shows one.
std::string result_lines(const Check& check, const CheckResult& result);

// One line per quantity computed, "symbol = value unit", values at up to 15
// significant digits; a value without a finite figure is left out. Then the
// beam's extra quantities and its warning, a line for each field that was
// read by its leading value although its text is not a plain number, and one
// for each warning about a field's value.
std::string sheet_lines(const Check& check, const CheckInput& input, const Outcome& outcome);

} // namespace varnock::cli
