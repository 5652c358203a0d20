#pragma once
// The file of one calculation's inputs that a window saves and opens: a CSV
// batch as `varnock-cli CHECK --csv` reads it. UTF-8 with a byte-order mark
// (spreadsheets then open it as Chinese text), a header of the check's option
// names in the order its --help lists them, and a row per case with every
// field's text as it stands. A spreadsheet may add rows; opening one of them
// gives the window that case again.
#include <string>
#include <string_view>
#include <vector>

#include "core/check.h"

namespace varnock::io {

// The header and one row, CRLF line ends; a field no calculation reads is
// left out.
std::string input_file_text(const Check& check, const CheckInput& input);

// The largest file opened: a saved case is a few hundred bytes.
inline constexpr std::size_t kInputFileLimit = std::size_t{1} << 20;

struct InputFileRow {
    long line = 0;    // the line it begins on, as a batch's bad-row counts them
    CheckInput input; // the columns the file leaves out at their default texts
    std::string head; // its first fields, to tell the rows apart
};

// The rows of a file, or, when it cannot be read as this check's inputs,
// the reason as a message in Chinese (and no rows).
struct InputFile {
    std::vector<InputFileRow> rows;
    std::string error;
};

InputFile read_input_file(const Check& check, std::string_view bytes);

// A file whose check is not known beforehand: read as the one check whose
// options take every column of its header. `check` is nullptr when the file
// cannot be read so, and the error says why.
struct AnyInputFile {
    const Check* check = nullptr;
    InputFile file;
};
AnyInputFile read_any_input_file(std::string_view bytes);

} // namespace varnock::io
