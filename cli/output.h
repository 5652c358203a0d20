#pragma once
// The three ways one case is printed: the result lines, the calculation sheet
// and the JSON object.
#include <string>

#include "cli/checks.h"

namespace varnock::cli {

// One line per result box written, in write order: caption, text and the
// unit label when the window shows one.
std::string result_lines(const Check& check, const CheckResult& result);

// One line per quantity computed, "symbol = value unit", values at up to 15
// significant digits; a value without a finite figure is left out. Then the
// beam's extra quantities and its warning, and a line for each field that
// was read by its leading value although its text is not a plain number.
std::string sheet_lines(const Check& check, const CheckInput& input, const Outcome& outcome);

// The JSON object of one case, on one line.
std::string json_object(const Check& check, const CheckInput& input, const Outcome& outcome);

// The notes of a CSV row: "load: 按 5 计算", several joined by "; ".
std::string notes_cell(const Check& check, const CheckResult& result);

} // namespace varnock::cli
