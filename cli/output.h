#pragma once
// The result lines and the calculation sheet of one case (its JSON object is
// io/outcome_json.h), and the notes cell of a batch's row.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/help.h"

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

// Appends the notes cell of a CSV row: "load: 按 5 计算", then the warnings
// ("count: 螺栓数应为整数"), several joined by "; ".
void append_notes(std::string& out, const Check& check, const CheckResult& result);

// Writes the whole text; false when the stream has failed, now or before
// (errno tells why when it is now).
bool write_all(std::FILE* out, std::string_view text);

// Flushes the output and checks that everything written to it arrived: the
// status when it did, else kExitIoError after a message on `err`.
int finish_output(std::FILE* out, std::FILE* err, int status);

// "varnock-cli: write error: No space left on device", from errno.
void report_write_error(std::FILE* err);

} // namespace varnock::cli
