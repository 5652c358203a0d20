#pragma once
// A batch of cases in CSV: a header row of option names (any subset, any
// order), then one case a row. The output repeats the input columns and adds
// the outcome, one column per result box, the message and the notes.
#include <cstdio>
#include <string>

#include "cli/checks.h"

namespace varnock::cli {

// Runs every row of `in` through the check, the options in `base` standing for
// the columns the file does not have, and writes the result CSV to `out`.
// Returns 0 once the input has been read to its end (rows that cannot be read
// get the outcome "bad-row"), kExitUsage for a header naming an unknown or
// repeated option, kExitIoError when reading fails. Complaints go to `err`,
// prefixed with `source` (the file name).
int run_csv_batch(const Check& check, const CheckInput& base, std::FILE* in, std::FILE* out,
                  std::FILE* err, const std::string& source);

// Is the text valid UTF-8 (no overlong forms, surrogates or code points
// beyond U+10FFFF)?
bool valid_utf8(const std::string& text);

// The text with every byte that is not part of a valid UTF-8 sequence
// replaced by U+FFFD.
std::string repair_utf8(const std::string& text);

} // namespace varnock::cli
