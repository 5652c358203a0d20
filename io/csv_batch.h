#pragma once
// A batch of cases in CSV: a header row of option names (any subset, any
// order), then one case a record. The output repeats the input columns and
// adds the outcome, one column per result box, the message and the notes;
// every input record gives exactly one output row, in input order.
#include <cstdio>
#include <string>
#include <string_view>

#include "core/check.h"

namespace varnock::io {

// Runs every record of `in` through the check, the options in `base` standing
// for the columns the file does not have, and writes the result CSV to `out`.
// A record that cannot be taken as a case (malformed, the wrong number of
// fields, not UTF-8, a value no option button has) gets the outcome "bad-row"
// and a message naming the line it begins on. Returns 0 once the input has
// been read to its end, kExitUsage for a header that is malformed or names an
// unknown or repeated option, kExitIoError when reading or writing fails.
// Complaints go to `err` in Chinese, prefixed with `program` (when not empty)
// and `source` (the file name).
int run_csv_batch(const Check& check, const CheckInput& base, std::FILE* in, std::FILE* out,
                  std::FILE* err, const std::string& source,
                  std::string_view program = "varnock-cli");

} // namespace varnock::io
